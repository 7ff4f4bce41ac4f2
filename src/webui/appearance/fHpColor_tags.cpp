// The extra-tag tab of the appearance editor: the page chooser, reading and storing
// the office's own HTML of one page type, area, kind and position (table
// HP追加タグマスタ, PC rows with モード 0), and the preview frame the text goes into.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/os/ProcessFiles.h"
#include "core/config/HpPageSetting.h"
#include "core/log/ErrorInfo.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "platform/dialogs/FileChooser.h"
#include "web/styles/HtmlStyles.h"
#include <QLabel>
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "webui/appearance/fHpColor.h"

namespace {

const QString kLookup = QStringLiteral("SELECT * FROM HP追加タグマスタ WHERE 画面タイプ=? AND 会員タイプ=? AND 物件タイプ=? AND 配置位置=? AND モード=0");

// The page's own style sheet, as the page links it.
QString baseStyleSheet(int pageType, int kind, int area) {
    if (pageType < 0 || pageType > 2)
        return QString();
    static const char* const pages[] = {"bukken.css", "station.css", "description.css"};
    const QString prefix = QString(QChar(u"kzp"[kind < 0 || kind > 2 ? 2 : kind])) + QStringLiteral("_") + (area == 1 ? QStringLiteral("kaiin_") : QString());
    return (pageType == 2 ? QStringLiteral("../") : QString()) + prefix + QString::fromLatin1(pages[pageType]);
}

// The preview lies where the real page of its area and page type lies, so that the
// relative style-sheet links resolve alike.
QString previewFolder(int area, int pageType) {
    return AppFolder() + QStringLiteral("Html/") + (area == 1 ? QStringLiteral("kaiin/") : QString())
           + (pageType == 2 ? QStringLiteral("syousai/0/") : QString());
}

// One name per running program, the same while the window is open.
QString previewName() { return ProcessFiles::tag() + QStringLiteral(".html"); }

} // namespace

void fHpColor::pbRefresh_Click() {
    const int pageType = ctl<QComboBox>(QStringLiteral("cmbType"))->currentIndex();
    const QString folder = previewFolder(pressedArea(), pageType);
    QDir().mkpath(folder);
    const QString path = folder + previewName();
    QFile::remove(path);
    QString text = AddTagTemplate;
    text.replace(QStringLiteral("[[ %AddTag% ]]"), ctl<QTextEdit>(QStringLiteral("rtbAddTag"))->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    // The text is the office's HTML; the values of its keys are escaped.
    cFixedKey keys;
    mFixedKey::SetFixedKeyValues(keys, true, true);
    keys.setHtmlMode(true);
    text = keys.ReplaceKey(text, -1, false);
    SafeFile::writeUnsynced(path, TextCodec::toCp932(text), QStringLiteral("pbRefresh"));
    m_tagView->navigate(AppEnv::nativePath(path));
}

void fHpColor::DeleteAddTagPreviews() {
    for (int area = 0; area < 2; ++area)
        for (int pageType : {0, 2})
            QFile::remove(previewFolder(area, pageType) + previewName());
}

void fHpColor::cmbType_Click() {
    if (IsLoading)
        return;
    auto* type = ctl<QComboBox>(QStringLiteral("cmbType"));
    if (SuppressFlags.Type) {
        SuppressFlags.Type = false;
        return;
    }
    if (control(QStringLiteral("pbRefresh"))->property("Tag").toString() == u"1" && ConfirmAddTagChange() == MsgBox::vbNo) {
        SuppressFlags.Type = true;
        type->setCurrentIndex(type->property("Tag").toString().toInt());
        // setCurrentIndex to the index already shown emits nothing
        SuppressFlags.Type = false;
        return;
    }
    const int index = type->currentIndex();
    type->setProperty("Tag", QString::number(index));
    const int kind = pressedKind();
    const int area = pressedArea();
    const HpPageSetting& stored = (kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya)[area];
    const std::int16_t css = index == 0 ? stored.AddTagCssB : index == 1 ? stored.AddTagCssC : stored.AddTagCssS;
    ctl<QAbstractButton>(QStringLiteral("chkAddTagCss"))->setChecked(css == 1);
    try {
        MakeAddTagPreview(index, kind, area, ctl<QAbstractButton>(QStringLiteral("OpAddTagPosition(0)"))->isChecked() ? 0 : 1);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpColor.cmbType_Click"), .parent = this});
    }
}

void fHpColor::MakeAddTagPreview(int pageType, int kind, int area, int position) {
    const QString crlf = QStringLiteral("\r\n");
    cCssFile sheet;
    sheet.PageType = std::int16_t(pageType);
    sheet.MemberType = std::int16_t(area);
    sheet.DataType = std::int16_t(kind);
    ctl<QLabel>(QStringLiteral("lblUseCssPath"))->setText(QStringLiteral("Html\\option\\") + sheet.GetCssFileName(true));
    AddTagTemplate = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>") + crlf
                     + QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">")
                     + crlf + QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">") + crlf
                     + QStringLiteral("<head>") + crlf
                     + QStringLiteral("<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />") + crlf
                     + QStringLiteral("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" />") + crlf
                     + QStringLiteral("<link href=\"") + baseStyleSheet(pageType, kind, area) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />") + crlf
                     + QStringLiteral("<link href=\"") + sheet.GetCssFileName(false) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />") + crlf
                     + QStringLiteral("</head>") + crlf + QStringLiteral("<body>") + crlf + QStringLiteral("<div id=\"container\">") + crlf
                     + QStringLiteral("  <div id=\"header\">") + crlf + QStringLiteral("    <div id=\"navi\">") + crlf
                     + QStringLiteral("      <div class=\"description\">") + crlf + QStringLiteral("[[ %AddTag% ]]")
                     + QStringLiteral("      </div>") + crlf + QStringLiteral("    </div>") + crlf + QStringLiteral("  </div>") + crlf
                     + QStringLiteral("</div></body></html>");
    AddTagRead(pageType, kind, area, position);
    if (property("Tag").toString() != u"1")
        pbRefresh_Click();
    // An open fixed-key window offers the keys of this page: property keys on the detail page.
    IFixedKeyMast::SwitchList(pageType == 2 ? 7 : 8);
}

void fHpColor::AddTagRead(int pageType, int kind, int area, int position) {
    QString text;
    auto* editor = ctl<QTextEdit>(QStringLiteral("rtbAddTag"));
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(kLookup, ldb::RecordsetKind::Snapshot, 0, {pageType, area, kind, position});
        if (!rs.eof())
            text = rs[u"追加テキスト"].text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        rs.close();
    } catch (...) {
        // The box never keeps the text of another combination: it is emptied, and until
        // the user types in it a save leaves this combination's stored row alone.
        editor->clear();
        AddTagUnread = true;
        control(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());
        throw;
    }
    AddTagUnread = false;
    editor->setPlainText(text);
    if (auto* path = findChild<QLineEdit*>(QStringLiteral("txtCssPath")))
        path->clear();
    control(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());
}

void fHpColor::AddTagWrite(int pageType, int kind, int area, int position) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    WriteAddTagRow(db, pageType, kind, area, position);
    control(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());
}

void fHpColor::WriteAddTagRow(ldb::Database& db, int pageType, int kind, int area, int position) {
    // The lookup, the new number and the insert under one write lock, so that two users
    // saving the same combination make one row.
    ldb::Transaction tx(db);
    ldb::Recordset rs = db.openRecordset(kLookup, ldb::RecordsetKind::Dynaset, 0, {pageType, area, kind, position});
    if (rs.eof()) {
        ldb::Recordset top = db.openRecordset(QStringLiteral("SELECT max(番号) as 最大番号 FROM HP追加タグマスタ"), ldb::RecordsetKind::Snapshot);
        const qint64 next = (top.eof() ? 0 : top[u"最大番号"].toLong(0)) + 1;
        top.close();
        rs.addNew();
        rs[u"番号"] = next;
    } else {
        rs.edit();
    }
    rs[u"画面タイプ"] = pageType;
    rs[u"会員タイプ"] = area;
    rs[u"物件タイプ"] = kind;
    rs[u"追加テキスト"] = ctl<QTextEdit>(QStringLiteral("rtbAddTag"))->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    rs[u"配置位置"] = position;
    rs[u"モード"] = 0;
    rs.update();
    rs.close();
    tx.commit();
}

void fHpColor::pbFileSel_Click() {
    if (LastCssFolder.isEmpty())
        LastCssFolder = AppFolder() + QStringLiteral("Html/option/");
    const QString picked = FileChooser::openFile(
        {.title = QStringLiteral("ファイルを開く"), .folder = LastCssFolder, .filter = QStringLiteral("cssファイル (*.css)"), .defaultSuffix = QStringLiteral("css")},
        this);
    if (picked.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    cCssFile sheet;
    sheet.PageType = std::int16_t(ctl<QComboBox>(QStringLiteral("cmbType"))->currentIndex());
    sheet.MemberType = std::int16_t(pressedArea());
    sheet.DataType = std::int16_t(pressedKind());
    // Only the file-name part of the sheet's name joins the folder.
    const QString target = AppFolder() + QStringLiteral("Html/option/") + QFileInfo(sheet.GetCssFileName(true)).fileName();
    if (QFileInfo(picked).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
        MsgBox::show(QStringLiteral("同一ファイルは選択できません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Overwriting a sheet is an unsaved change; a first sheet for the page is not.
    const bool replacing = QFileInfo::exists(target);
    if (replacing) {
        if (MsgBox::show(QStringLiteral("既にスタイルシートが設定されています。\r\n\r\n上書きしますか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("上書き確認"), this)
            != MsgBox::vbOK)
            return;
    }
    try {
        QFile in(picked);
        if (!in.open(QIODevice::ReadOnly))
            throw VbError::fromFile(in, QStringLiteral("pbFileSel"));
        const QByteArray bytes = in.readAll();
        in.close();
        SafeFile::write(target, bytes, QStringLiteral("pbFileSel"));
    } catch (const std::exception& e) {
        // The error's own number and description, on two lines.
        showError(e, {.title = QStringLiteral("エラー情報"), .lineBreak = QStringLiteral("\r\n"),
                      .buttons = MsgBox::vbOKOnly | MsgBox::vbCritical, .parent = this});
        return;
    }
    if (replacing)
        control(QStringLiteral("pbRefresh"))->setProperty("Tag", QStringLiteral("1"));
    ctl<QLineEdit>(QStringLiteral("txtCssPath"))->setText(picked);
    LastCssFolder = QFileInfo(picked).absolutePath() + u'/';
    pbRefresh_Click();
}

void fHpColor::pbEditCss_Click() {
    const QString path = AppEnv::nativePath(AppFolder() + ctl<QLabel>(QStringLiteral("lblUseCssPath"))->text());
    if (!QFileInfo::exists(path))
        return;
    // The desktop's program for a style sheet; where the desktop refuses, its plain-text
    // editor; where there is neither, the refusal is told.
    if (Launcher::instance().openDocument(path) || Launcher::instance().openAsText(path))
        return;
    MsgBox::show(QStringLiteral("ファイルを開けませんでした。\n関連付けられたプログラムがありません。\n\n") + path,
                 MsgBox::vbCritical, QStringLiteral("ファイル編集"), this);
}
