#pragma once
// The page, style and script generators the website output run calls, one member per
// fixed point of the run. The run reaches them only through Current(); the generators
// that exist are called for real by the built-in set (the station and area list
// pages, the building pages, the mobile site, the style sheets through
// mHpHelper::MakeCSS and MakeTouCssPh, the count script through MakeEstCountJS, the
// old search data through Html::DeleteDataFile, the member files check and log),
// every other member does nothing until its generator is built. Tests and
// benchmarks install their own set with Install.
//
// The page generators take (member area, kind 0 residential / 1 business / 2 parking,
// next-update text, updated-only); they return early without error when their stop
// flag (Html::OutputCancel, Html::PhOutputCancel for the mobile site) is set and
// raise their errors to the run.

#include <QString>
#include <cstdint>

namespace Html {

class IHpSiteGenerators {
public:
    virtual ~IHpSiteGenerators() = default;

    // A run begins (before its first generator call; the built-in set puts the missing
    // site files in place, mHpHelper::CopySiteAssets).
    virtual void BeginRun(bool updatedOnly, const QString& nextUpdate) {}

    // Station list pages, classic and design-template.
    virtual void MakeHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {}
    virtual void MakeHtmlCT(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {}
    // Area list pages.
    virtual void MakeAreaHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {}
    virtual void MakeAreaHtmlCT(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {}
    // Building pages, for computers and for smartphones.
    virtual void MakeTouHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {}
    virtual void MakeTouHtmlPh(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {}
    // The mobile site.
    virtual void phMakeHtml(const QString& nextUpdate, bool& updatedOnly) {}

    // Style and script files.
    virtual void MakeCSS(std::int16_t mode) {}
    virtual void MakeEstCountJS() {}
    virtual void MakeTouCssPh() {}
    virtual void DeleteDataFile() {}

    // The member area's access files: whether the .htaccess at path is usable, and the
    // operation-log record of which access files exist at a stage of the run.
    virtual bool ConfirmMemberAuthFile(const QString& path) { return true; }
    virtual void LogAuthFiles(const QString& stage) {}
};

// The generators the run calls: the installed set, else the built-in one.
IHpSiteGenerators& CurrentSiteGenerators();
// Puts a set in place of the built-in one (nullptr puts it back); the caller keeps it.
void InstallSiteGenerators(IHpSiteGenerators* generators);

} // namespace Html
