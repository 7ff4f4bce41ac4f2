#pragma once
// The design preview of a property detail page in the template design, written from
// one sample row of PrevWork_物件 (1 the public sample, 4 the member sample) with the
// detail template as it stands in the editor. Every link that would lead to another
// generated page is "#", every picture the dummy picture Html\option\PreviewDummy.png.

#include <QString>
#include <cstdint>

struct HpPageSetting;

namespace Html {

// Writes the preview of the detail page of the sample row: member picks sample 4,
// else sample 1; kind (0-2) the kind the fields are rendered for; detailTemplate the
// template to render (written as it is, its keys filled); mapCheck works out the map
// block mode from the installed map product first. The public copy, the member copy
// or both are written as the production run would write them for that row; each goes
// to this process's own page (PreviewDetailPath) and is written whole. Returns the
// path of the last page written (the member copy when there is one). A database or
// file error reaches the caller (a missing sample included); the previous pages stay
// as they were. The two arguments the caller passes on unread are kept for its call.
QString MakePreviewDat(bool member, std::int16_t kind, const QString& detailTemplate, std::int32_t unused1,
                       const QString& unused2, bool mapCheck);
// Html\[mail\|kaiin\]syousai\<bucket>\PreviewShousai.<process tag>.html of a sample:
// folder "mail\" for a mail-published row's public copy, "kaiin\" for a member-published
// row or a member copy.
QString PreviewDetailPath(std::int32_t bukkenNo, std::int16_t publishOption, bool memberCopy);

// ---- parts of the page (the sample row is Run().Row) ----

// Writes one copy of the page: record the settings record of the copy, memberCopy the
// member copy. A replacer of its own fills the fixed keys. Sets Run().MemberRun (the
// row is member-published), Run().SearchPrefix and Run().MapInUse. Returns the path.
QString MakePreviewDetail(const HpPageSetting& record, const QString& detailTemplate, bool memberCopy);

// The head texts of the sample row as plain text: meta keywords, description, title
// and the page-kind letter ("s", "f", "t", "j", "p") of the list pages.
struct PreviewHeadTexts {
    QString Keywords;
    QString Description;
    QString Title;
    QString KindLetter;
};
// fieldKind 0-2 the kind of the preview; hideEditionName not 0 drops the word 賃貸.
PreviewHeadTexts MakePreviewHeadTexts(std::int16_t fieldKind, std::int16_t hideEditionName);

// The featured-category links of the sample row (HTML, "" for none): into the search
// script at searchLink when the record's SearchCgi is set, else to the static pages,
// one level higher for a mail page and for a member page outside the member-only site.
QString MakePreviewFeaturedLinks(const HpPageSetting& record, std::int16_t fieldKind, bool memberPage,
                                 const QString& searchLink);
// The gallery: one floor plan, one photo and five thumbnails, all the dummy picture
// (deeper: the page lies in the mail or member folder), captioned with the sample's
// picture comments unless VisiblePhotoComment is set.
QString MakePreviewPictureBlock(bool deeper);
// The related-links block: the list-page links of the row, the record's two extra
// links and the featured links; "" when there is nothing to list.
QString MakePreviewRelatedLinks(const HpPageSetting& record, const QString& kindLetter, bool withMapLinks,
                                bool memberPage, const QString& featuredLinks);

} // namespace Html
