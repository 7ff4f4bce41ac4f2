#pragma once
// The design preview window "fPreviewPageCT" (modeless, no owner): shows a page the
// caller has just written. Path is the written file, Caption the text before
// "プレビュー" in the title, Restore true when the window was not loaded before the
// call (callers pass !mShellKt::IsFormLoaded("fPreviewPageCT")): the window then takes
// the place, size and state it had when it was last closed in this run.

#include <QString>
#include <QStringView>

struct fPreviewPageCTRequest {
    static constexpr QStringView kWindow = u"fPreviewPageCT";
    QString Path;
    QString Caption;
    bool Restore = true;
};
