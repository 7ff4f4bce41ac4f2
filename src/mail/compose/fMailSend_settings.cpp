// The compose window's settings: [MailSend] of the user's SysMail file (body format,
// font size, backup switch, the add dialog's folder), the options of [Property] it
// reads, the sender list of the data set's accounts, the tool states of writing and
// reading, the skin and the placement of window-state entry 16.

#include "mail/compose/fMailSend.h"

#include <QAction>
#include <QComboBox>
#include <QPalette>
#include <QTextEdit>
#include <QToolBar>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/fMailMast.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"

namespace {

// The section behind the keys that ReadSettings and WriteSettings share. FillSenderList and
// ApplySkin read their values from other sections of the same file.
const QString kSection = QStringLiteral("MailSend");
constexpr int kWindowEntry = 16;

// The number of the selected data set as text. It may be empty: FillSenderList then queries with 0
// and looks up its ini key without a suffix.
QString storeNumber() { return StoreTables::SelectNumber(); }

} // namespace

// With kind -1 only the add dialog's folder is read and the result is 0. Any other kind sets up
// the tools, wrap column, Bcc list and account data from the file, and returns the AutoDownLoad
// option. Mode must be set before the call, since it decides which settings apply.
int fMailSend::ReadSettings(int kind) {
    const QString file = AppEnv::nativePath(m_sysMail);
    if (kind == -1) {
        m_insertInitFolder = IniFile::readString(file, kSection, u"InsertInitFolder");
        return 0;
    }
    // The ini value is itself a tool id. An id the tool bar does not have raises AppError 5
    // instead of leaving the window without a chosen style or size.
    const auto checkTool = [this](const QString& id) {
        if (!m_toolBar->tool(id))
            throw AppError(5, QStringLiteral("設定 %1 のツールがありません。").arg(id), QStringLiteral("fMailSend.ReadSettings"));
        m_toolBar->setToolState(id, 1);
    };
    // The stored format applies to Mode 0 alone; where a stored mail is shown, ShowStoredMail
    // picks text or HTML from its content.
    if (Mode == 0)
        checkTool(IniFile::readString(file, kSection, u"Style", QStringLiteral("ID_TEXT")));
    checkTool(IniFile::readString(file, kSection, u"FontSize", QStringLiteral("ID_FONT_MIDDLE")));
    // Exactly 1 switches the backup on, any other value switches it off. WriteAutoBackup checks
    // this tool before it writes.
    m_toolBar->setToolState(QStringLiteral("ID_BACKUP"), IniFile::readInt(file, kSection, u"AutoBackUp") == 1 ? 1 : 0);
    cMailProperty property;
    property.setSysMailPath(m_sysMail);
    property.MailPropertyRead();
    // "Always ask for a read receipt": every mail of the window starts asking.
    if (property.SendOpenConfirm() == 1)
        m_toolBar->setToolState(QStringLiteral("ID_REQUEST_OPEN_CONFIRM"), 1);
    if (Mode != 0 && Mode != 2) {
        m_wrapColumn = QStringLiteral("75");
    } else {
        m_wrapColumn = QString::number(property.AutoReturn());
        BccList = BccList.isEmpty() ? property.BccAddress() : BccList + QStringLiteral("; ") + property.BccAddress();
    }
    SetWrapMargin();

    // Starts with the account set in the options. SendMail puts a new object in its place when the
    // sender list is visible and has a selection.
    m_mailData = std::make_shared<cMailData>();
    m_mailData->GetMailInfo(property.UseAcountNo());
    return property.AutoDownLoad();
}

// Mirrors ReadSettings: kind -1 stores only the folder, and the style is written only in Mode 0,
// so showing a stored mail does not change the user's preferred format.
void fMailSend::WriteSettings(int kind) {
    const QString file = AppEnv::nativePath(m_sysMail);
    if (kind == -1) {
        IniFile::writeString(file, kSection, u"InsertInitFolder", m_insertInitFolder);
        return;
    }
    if (Mode == 0)
        IniFile::writeString(file, kSection, u"Style",
                             m_toolBar->toolState(QStringLiteral("ID_TEXT")) == 1 ? QStringLiteral("ID_TEXT")
                                                                                   : QStringLiteral("ID_HTML"));
    // Small is the fallback, written when neither the large nor the middle tool is on.
    const QString font = m_toolBar->toolState(QStringLiteral("ID_FONT_LARGE")) == 1    ? QStringLiteral("ID_FONT_LARGE")
                         : m_toolBar->toolState(QStringLiteral("ID_FONT_MIDDLE")) == 1 ? QStringLiteral("ID_FONT_MIDDLE")
                                                                                       : QStringLiteral("ID_FONT_SMALL");
    IniFile::writeString(file, kSection, u"FontSize", font);
    IniFile::writeString(file, kSection, u"AutoBackUp",
                         m_toolBar->toolState(QStringLiteral("ID_BACKUP")) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

// The writing condition is the exact opposite of the reading one in ApplyModeLayout, which calls
// this; change both together. Each tool of the two lists is set on every call, so a window can
// switch between the looks.
void fMailSend::SetToolStates() {
    const bool writing = Mode == 0 || Mode == 2 || MailSendType == 5;
    for (const char* id : {"ID_TOOL", "ID_INSERT", "ID_WRITE_WAY", "ID_PROPERTY", "ID_ADD_FILE", "ID_SIGN", "ID_MAIL_SEND"})
        m_toolBar->setEnabled(QString::fromLatin1(id), writing);
    for (const char* id : {"ID_MAIL_RETURN", "ID_MAIL_ALL_RETURN", "ID_MAIL_TRANSPORT", "ID_MAIL_PROPERTY"})
        m_toolBar->setEnabled(QString::fromLatin1(id), !writing);
    m_toolBar->setVisible(QStringLiteral("ID_NON_HEADER"), false);
}

// Returns true only when there are at least two accounts to choose from. Otherwise the list stays
// empty and ApplyModeLayout hides its frame, which makes SendMail keep the account data it already
// has.
bool fMailSend::FillSenderList() {
    m_sender->clear();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    const QString number = storeNumber();
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 番号, アカウント名 FROM メールアカウントマスタ WHERE 分割番号=? ORDER BY 番号 ASC"),
        ldb::RecordsetKind::Snapshot, 0, {number.isEmpty() ? 0 : number.toInt()});
    // The rows are copied out first, so the database is closed again before the list is filled.
    QList<std::pair<int, QString>> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.append({int(rs.field(u"番号").toLong()), rs.field(u"アカウント名").text()});
    rs.close();
    db.close();
    if (rows.size() < 2)
        return false;
    // The preferred account is kept per data set: for number 2 the key is UseAcountNo2.
    const int wanted = IniFile::readInt(AppEnv::nativePath(m_sysMail), u"Property",
                                        QString(QStringLiteral("UseAcountNo") + number), 0);
    // Index 0 stands when the preferred account is not among the rows. With accounts 3 and 7, a
    // wanted 7 selects index 1 and a wanted 5 selects index 0.
    int select = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // The account number travels as item data; SendMail reads it back from the current item.
        m_sender->addItem(rows[i].second, rows[i].first);
        if (rows[i].first == wanted)
            select = i;
    }
    m_sender->setCurrentIndex(select);
    return true;
}

void fMailSend::PlaceWindow() {
    WindowFrame::setLeastOuterSize(this, 1000, 700);  // the window with its frame
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    // A window saved while minimized would otherwise come up minimized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Further windows are stepped down and to the right so they do not cover each other. At 15
    // twips per pixel, 450 twips are 30 pixels, so OpenCounts 2 shifts by 60.
    if (OpenCounts != 0) {
        const int shift = int(OpenCounts * 450 / TwipsPerPixel);
        WindowFrame::moveOuter(this, WindowFrame::outerCorner(this) + QPoint(shift, shift));
    }
}

void fMailSend::ApplySkin() {
    const QString skin =
        IniFile::readString(AppEnv::nativePath(m_sysMail), u"MailMast", u"SelectSkin", QStringLiteral("BLUE"));
    // The position in this list is the index given to SkinToolbarColor, so the order matters:
    // GREEN is 2. A name outside the list gives black.
    const QStringList names{QStringLiteral("BLUE"), QStringLiteral("YELLOW"), QStringLiteral("GREEN"), QStringLiteral("SILVER")};
    const QColor colour = names.contains(skin) ? fMailMast::SkinToolbarColor(int(names.indexOf(skin))) : QColor(Qt::black);
    QToolBar* band = m_toolBar->band();
    QPalette p = band->palette();
    p.setColor(QPalette::Window, colour);
    band->setPalette(p);
    // Without this Qt would not fill the widget's background from the palette's Window colour set
    // above.
    band->setAutoFillBackground(true);
}
