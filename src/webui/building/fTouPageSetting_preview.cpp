// The preview command: the unsaved values into the kind's record, the preview page of
// the chosen page written from the sample tables, shown in the preview window or the
// browser, and the record put back as it was.
#include "webui/building/fTouPageSetting.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QTextEdit>

#include "core/config/HpPageSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/os/Launcher.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "web/Html.h"
#include "web/building/HtmlBuilding.h"
#include "webui/fPreviewPageCTRequest.h"

void fTouPageSetting::previewClicked() {
    WaitPointer wait;
    // The unsaved values go into the kind's record for the page only: the record as it
    // was comes back on every way out, so no later site output sees them.
    HpPageSetting& record = HpKindRecord(m_kind);
    const HpPageSetting saved = record;
    const auto restore = qScopeGuard([&record, &saved] { record = saved; });
    try {
        HpPageSetting copy = record;
        ControlsToSetting(copy, m_kind, true);
        record = copy;
        for (int r = 0; r < 3; ++r)
            GetTouSort(r);
        if (!MakePagePreview()) {
            record = saved;
            MsgBox::show(QStringLiteral("プレビュー表示に失敗しました。"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                         QStringLiteral("プレビュー表示"), this);
        }
    } catch (const std::exception& e) {
        // The saved settings come back before the box.
        record = saved;
        showError(e, {.parent = this});
    }
}

bool fTouPageSetting::MakePagePreview() {
    const int k = m_kind;
    const QString kindName = TouPage::KindName(k);
    QString header, footer, item, detail, listHeader, listRow, heyadome;
    const QString text = rtbText->toPlainText();
    const QString& key = m_nodeKey;
    QString caption;
    QString path;
    if (m_page == TouPage::Page::List) {
        if (key == u"棟一覧ページ" || key == u"棟一覧ページヘッダー")
            header = text;
        else if (key == u"棟一覧ページフッター")
            footer = text;
        else if (key == u"棟一覧ページ項目")
            item = text;
        path = Html::MakePreviewTouList(header, footer, item, std::int16_t(k), 0, std::int16_t(k), QString(), 0);
        caption = kindName + QStringLiteral(" 棟一覧");
    } else {
        if (key == u"棟詳細ページ" || key == QStringLiteral("棟詳細ページ") + kindName + QStringLiteral("詳細ページ"))
            detail = text;
        else if (key == u"棟詳細ページ物件一覧表示項目")
            listHeader = text;
        else if (key == u"棟詳細ページ物件一覧項目データ")
            listRow = text;
        else if (key == u"棟詳細ページ物件一覧部屋止データ")
            heyadome = text;
        const auto& icons = m_icons[std::size_t(k)];
        const Html::TouPreviewPictures pictures{icons[0].picked, icons[1].picked, icons[2].picked};
        path = Html::MakePreviewTouDat(std::int16_t(k), detail, listHeader, listRow, heyadome, pictures);
        caption = kindName + QStringLiteral(" 棟詳細");
    }
    if (path.isEmpty())
        return false;
    if (ctl<QCheckBox>(QStringLiteral("chkBrowserPrev"))->isChecked()) {
        QWidget* preview = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fPreviewPageCT"), preview) && preview)
            preview->close();
        Launcher::instance().openDocument(path);  // a failure to open goes unreported
        return true;
    }
    QWidget* shown = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fPreviewPageCTRequest{.Path = path, .Caption = caption,
                                               .Restore = !mShellKt::IsFormLoaded(QStringLiteral("fPreviewPageCT"))},
                         shown);
    return true;
}
