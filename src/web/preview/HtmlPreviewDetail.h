#pragma once
// The design preview of a property detail page in the template design, written from
// one sample row of PrevWork_物件 (1 the public sample, 4 the member sample) with the
// detail template as it stands in the editor. Every link that would lead to another
// generated page is "#", every picture the dummy picture Html\option\PreviewDummy.png.

#include <QString>
#include <cstdint>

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

} // namespace Html
