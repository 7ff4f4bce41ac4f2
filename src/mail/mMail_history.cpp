/*
 * Lists the stored mails of one customer in a grid, opens them, steps from one to the next, and
 * toggles their pins. SetupMailHistoryGrid must run first, because the other functions find
 * columns by the keys it sets. MakeMailHistoryList then fills the grid from the database, mixing
 * group captions with mail rows. Each mail row carries its GOID, folder and flag in hidden cells,
 * and the later steps read those cells instead of querying again, so a change to the table has to
 * be made in the cells too. Skin and column layout come from INI files named after the Windows
 * user.
 */
#include "mail/mMail_history.h"


#include <QFileInfo>
#include <QWidget>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_list.h"
#include "mail/mMail_pictures.h"
#include "mail/mMail_store.h"
#include "platform/controls/ImageList.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace mMail {
namespace {

// Grid alignment codes.
constexpr int kLeft = 1;
constexpr int kCentre = 4;
constexpr int kGeneral = 9;
constexpr int kCaptionHeight = 360; // twips
constexpr int kCaptionBack = 0x808000; // RGB 0/128/128 as &HBBGGRR
constexpr int kWhite = 0xFFFFFF;

// One grid column. The key is what the code looks up and the caption is what the user sees, so a
// caption can change freely while a key can't.
struct HistoryColumn {
    const char16_t* key;
    const char16_t* caption;
    bool shown;
    int alignment;
    int headerAlignment;
};
// The order matters: MakeMailHistoryList writes part of each row by position in this table. Entry
// i sits in grid column i + 1, because column 0 is an extra hidden one; 件名 is entry 5 and grid
// column 6.
const HistoryColumn kColumns[] = {
    {u"No", u"No", true, kLeft, kLeft},
    {u"重要度", u"", true, kGeneral, kLeft},
    {u"添付", u"", true, kLeft, kLeft},
    {u"PIN", u"", true, kLeft, kLeft},
    {u"差出人", u"差出人／宛先", true, kLeft, kLeft},
    {u"件名", u"件名", true, kLeft, kLeft},
    {u"受信日時", u"受信／送信日時", true, kCentre, kCentre},
    {u"GOID", u"GOID", false, kGeneral, kGeneral},
    {u"保存フォルダ", u"保存フォルダ", false, kGeneral, kGeneral},
    {u"アドレス", u"アドレス", false, kGeneral, kGeneral},
    {u"本文", u"本文", false, kGeneral, kGeneral},
    {u"フラグ", u"フラグ", false, kGeneral, kGeneral},
    {u"添付ファイル数", u"添付ファイル数", false, kGeneral, kGeneral},
    {u"顧客番号", u"顧客番号", false, kGeneral, kGeneral},
    {u"旗", u"旗", false, kGeneral, kGeneral},
};

// The parentheses are needed because AND binds tighter than OR in SQL. Without them the later
// alternatives would stand free of the customer condition and bring in other customers' mails.
const QString kReceived = QStringLiteral(" AND (フラグ=0 or フラグ=1 or フラグ=4 or フラグ=5)");
const QString kSent = QStringLiteral(" AND (フラグ=2 or フラグ=3)");

int col(const FlexGrid& grid, const char16_t* key) { return grid.ColIndex(QString::fromUtf16(key)); }

// An unknown key gives an empty text, but the row isn't checked here and must exist. GridCell is
// the variant that checks the row as well.
QString cell(const FlexGrid& grid, int row, const char16_t* key) {
    const int c = col(grid, key);
    return c < 0 ? QString() : grid.TextMatrix(row, c);
}

// Starts at the No column; qMax keeps hidden column 0 out even when the key isn't found and the
// index is negative.
void setBold(FlexGrid& grid, int row, bool bold) {
    for (int c = qMax(1, col(grid, u"No")); c < grid.Cols(); ++c)
        grid.setCellFontBold(row, c, bold);
}

// The folder must end in a backslash, as the stored values do. With an empty suffix, folder "A\"
// and GOID "G1" give "mail\A\G1.eml" below the application folder.
QString mailFile(const QString& folder, const QString& goid, const StoreTables::DataSet& set) {
    return AppFolder() + QStringLiteral("mail") + StoreTables::suffix(set) + QLatin1Char('\\') + folder + goid +
           QStringLiteral(".eml");
}

bool fileExists(const QString& path) { return QFileInfo(AppEnv::nativePath(path)).isFile(); }

// An unread row (bold first cell, a GOID) becomes read in the table and on screen.
bool markRead(FlexGrid& grid, const ImageList& images, int row, const StoreTables::DataSet& set) {
    const int no = col(grid, u"No");
    // Bold in the No cell is the screen's sign for unread. Caption rows are bold too, but they
    // have no GOID, and that is what keeps them out here.
    const QString goid = cell(grid, row, u"GOID");
    if (no < 0 || goid.isEmpty() || !grid.CellFontBold(row, no))
        return false;
    // The table is written first, so if this throws the row still looks unread. The flag cell must
    // follow, since callers read it again after this function.
    SetMailFlag(goid, 1, set);
    grid.setTextMatrix(row, col(grid, u"フラグ"), QStringLiteral("1"));
    grid.setCellPicture(row, no, images.picture(QStringLiteral("OPEN_MAIL")), kCentre);
    setBold(grid, row, false);
    return true;
}

// Accepts ASCII digits only, because the text goes into the SQL unquoted. An empty text, "-5" and
// full-width digits are refused.
bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

void SetupMailHistoryGrid(FlexGrid& grid, const ImageList& images) {
    grid.setRows(1);
    grid.setCols(int(std::size(kColumns)) + 1);
    grid.setColHidden(0, true);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const HistoryColumn& c = kColumns[i];
        const int g = i + 1;
        grid.setColKey(g, QString::fromUtf16(c.key));
        grid.setTextMatrix(0, g, QString::fromUtf16(c.caption));
        grid.setColHidden(g, !c.shown);
        grid.setColAlignment(g, c.alignment);
        grid.setFixedAlignment(g, c.headerAlignment);
    }
    // These header pictures must come after the loop, as col() finds the columns by the keys set
    // there.
    grid.setCellPicture(0, col(grid, u"重要度"), images.picture(QStringLiteral("HIGH")), kCentre);
    grid.setCellPicture(0, col(grid, u"添付"), images.picture(QStringLiteral("ATTECHMENT")), kCentre);
    grid.setCellPicture(0, col(grid, u"PIN"), images.picture(QStringLiteral("PIN")), kCentre);
    grid.setSelectionMode(FlexGrid::SelListBox);
}

// Gives the count text for the list. After an AppError the message is shown, the result is empty,
// and the grid keeps the rows added so far. The query's order also forms the groups: a caption is
// added whenever the sort value changes, so equal values have to arrive next to each other.
QString MakeMailHistoryList(const QString& number, FlexGrid& grid, const ImageList& images, const QString& words,
                            const QString& way, const QString& mode, const QString& sortKey,
                            const QString& direction, int kind, const StoreTables::DataSet& set) {
    ldb::Database db;
    ldb::Recordset rs;
    // Read before the try block so that the handler can put the drawing state back.
    const int redraw = grid.Redraw();
    try {
        grid.setRows(1);
        // The number and the order come from the windows' own lists; anything else is
        // refused before a query is written.
        if (!allDigits(number))
            throw VbError(13, VbError::describe(13), QStringLiteral("mMail.MakeMailHistoryList"));
        const bool byDate = sortKey == QStringLiteral("受信日時");
        const bool byPin = sortKey == QStringLiteral("PIN");
        // The sort key must be a key of this grid. This check limits which names can reach the
        // ORDER BY clause, so it has to stay ahead of the query text.
        const int keyCol = grid.ColIndex(sortKey);
        if (keyCol < 0)
            throw VbError(5, VbError::describe(5), QStringLiteral("mMail.MakeMailHistoryList"));
        // Only "ASC", in any case, sorts upwards; every other text, even an empty one, becomes
        // DESC. The caller's own text therefore never enters the SQL.
        const QString dir =
            direction.compare(QStringLiteral("ASC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ASC") : QStringLiteral("DESC");

        QString wordCondition;
        // An empty condition means there is nothing to search for, and the list stays unfiltered.
        // Otherwise a mail matches when its body, subject or sender does, and the outer
        // parentheses keep these alternatives within the one customer.
        if (!MakeLikeCondition(QStringLiteral("本文"), words, way).isEmpty())
            wordCondition = QStringLiteral(" AND (") + MakeLikeCondition(QStringLiteral("本文"), words, way) +
                            QStringLiteral(" or ") + MakeLikeCondition(QStringLiteral("件名"), words, way) +
                            QStringLiteral(" or ") + MakeLikeCondition(QStringLiteral("差出人"), words, way) +
                            QLatin1Char(')');
        mShellKt::OpenMainDatabase(db, true);
        // A mode other than 受信 or 送信 leaves the code at 0 and the filter empty, so both directions
        // are listed. The code is passed to GetMailHistoryCount later, so it must be kept in step
        // with the filter chosen here.
        int modeCode = 0;
        QString flags;
        if (mode == QStringLiteral("受信")) {
            flags = kReceived;
            modeCode = 1;
        } else if (mode == QStringLiteral("送信")) {
            flags = kSent;
            modeCode = 2;
        }
        // number has passed allDigits above, which is why it can stand unquoted. The category is
        // stored one higher than kind: kind 0 selects 分類=1.
        QString sql = QStringLiteral("SELECT * FROM ") +
                      ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"), set)) +
                      QStringLiteral(" WHERE 顧客番号=") + number + wordCondition + flags +
                      QStringLiteral(" and 保存フォルダ<>") + ldb::sqltext::quoteText(u"削除済\\") +
                      QStringLiteral(" AND 分類=") + QString::number(kind + 1);
        // 受信日時 is a single grid column, but the sort uses the two fields 受信日 and 受信時間. Both need
        // the direction, or mails of one day would run against the order of the days.
        if (byDate)
            sql += QStringLiteral(" ORDER BY 受信日 ") + dir + QStringLiteral(",受信時間 ") + dir;
        else
            sql += QStringLiteral(" ORDER BY ") + ldb::sqltext::bracketName(sortKey) + QLatin1Char(' ') + dir;
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);

        const QDate today = Clock::today();
        // Qt counts Monday 1 to Sunday 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and
        // Saturday 6 % 7 + 1 = 7.
        const int weekday = today.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
        const QString label = byDate ? QStringLiteral("日付：")
                              : byPin ? QStringLiteral("フラグ：")
                                      : sortKey + QStringLiteral("：");
        const int cNo = col(grid, u"No"), cImportance = col(grid, u"重要度"), cAttach = col(grid, u"添付"),
                  cPin = col(grid, u"PIN"), cFrom = col(grid, u"差出人"), cSubject = col(grid, u"件名"),
                  cAddress = col(grid, u"アドレス");
        const QPixmap none;
        if (!rs.eof()) {
            grid.setRedraw(0);
            // Starts empty, so rows at the head of the list whose sort value is empty get no
            // caption. A pin group reads "True" or "False", so the first row always starts one.
            QString previous;
            while (!rs.eof()) {
                const QString date = rs[u"受信日"].text();
                const bool pin = rs[u"PIN"].toBool();
                const QString group = byDate ? date : byPin ? (pin ? QStringLiteral("True") : QStringLiteral("False"))
                                                            : rs.field(sortKey).text();
                if (group != previous) {
                    QString caption;
                    if (byDate) {
                        // The text must match yyyy/MM/dd exactly. Anything else raises error 13
                        // and no further rows are added.
                        const QDate d = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
                        if (!d.isValid())
                            throw VbError(13, VbError::describe(13), QStringLiteral("mMail.MakeMailHistoryList"));
                        // Yesterday's mail gives a distance of 1, today's 0. previous is still
                        // empty at the first dated group, which is how GetDateGroupName learns of
                        // it, so the assignment below must not move above this call.
                        caption = GetDateGroupName(weekday, int(d.daysTo(today)), previous.isEmpty());
                    } else if (byPin) {
                        caption = pin ? QStringLiteral("あり") : QStringLiteral("なし");
                    } else {
                        caption = group;
                    }
                    // Set even when the caption turns out empty; otherwise each further row with
                    // the same value would work out its caption again.
                    previous = group;
                    if (!caption.isEmpty()) {
                        const int row = grid.AddItem(QString());
                        grid.setTextMatrix(row, cFrom, label);
                        grid.setTextMatrix(row, cSubject, caption);
                        for (int c = 1; c < grid.Cols(); ++c) {
                            grid.setCellBackColor(row, c, kCaptionBack);
                            grid.setCellForeColor(row, c, kWhite);
                            grid.setCellFontBold(row, c, true);
                            grid.setCellAlignment(row, c, kLeft);
                        }
                        // This mark is how ApplyMailListSkin tells captions from mails. The mail
                        // rows get outline level 1 further down and so sit beneath their caption.
                        grid.setIsSubtotal(row, true);
                        grid.setRowHeight(row, kCaptionHeight);
                    }
                }
                const QString goid = rs[u"GOID"].text();
                const qint64 flag = rs[u"フラグ"].toLong();
                const QString row5to8 = rs[u"件名"].text() + QLatin1Char('\t') + date + QLatin1Char(' ') +
                                        rs[u"受信時間"].text() + QLatin1Char('\t') + goid + QLatin1Char('\t') +
                                        rs[u"保存フォルダ"].text();
                const QString row11to14 = QString::number(flag) + QLatin1Char('\t') + rs[u"添付ファイル数"].text() +
                                          QLatin1Char('\t') + rs[u"顧客番号"].text() + QLatin1Char('\t') +
                                          (pin ? QStringLiteral("True") : QStringLiteral("False"));
                // The fields count like the entries of kColumns. Five tabs lead to 件名 at 5,
                // followed by date and time at 6, GOID at 7 and folder at 8. Three more tabs pass
                // アドレス (9) and 本文 (10) and reach フラグ at 11, with 旗 last at 14. Adding or moving a
                // column means changing these tabs. 差出人 and アドレス are written by key afterwards.
                const int row = grid.AddItem(QStringLiteral("\t\t\t\t\t") + row5to8 + QStringLiteral("\t\t\t") + row11to14);
                grid.setTextMatrix(row, cFrom, rs[u"差出人"].text());
                grid.setTextMatrix(row, cAddress, rs[u"アドレス"].text());
                grid.setRowOutlineLevel(row, 1);
                grid.setRowData(row, goid);
                if (VbConvert::Val(rs[u"添付ファイル数"].text()) > 0)
                    grid.setCellPicture(row, cAttach, images.picture(QStringLiteral("ATTECHMENT")), kCentre);
                switch (rs[u"重要度"].toLong()) {
                case 1: grid.setCellPicture(row, cImportance, images.picture(QStringLiteral("HIGH")), kCentre); break;
                case 5: grid.setCellPicture(row, cImportance, images.picture(QStringLiteral("LOW")), kCentre); break;
                case 3: grid.setCellPicture(row, cImportance, none, kCentre); break;
                default: break;
                }
                // A flag for which no picture key is given leaves the No cell without a picture.
                if (const QString key = mMail::MailStatePicture(flag); !key.isEmpty())
                    grid.setCellPicture(row, cNo, images.picture(key), kCentre);
                // Flag 0 is unread. markRead later looks for exactly this bold type, so the two
                // must stay in step.
                if (flag == 0)
                    setBold(grid, row, true);
                grid.setCellPicture(row, cPin, pin ? images.picture(QStringLiteral("PIN")) : none, kCentre);
                rs.moveNext();
            }
            grid.setRedraw(2);
        }
        // Has to follow the filling, since it colours the rows that exist now. It replaces the
        // captions' background set above with the skin's colour, while their white bold text
        // stays.
        ApplyMailListSkin(grid);
        const QString text = GetMailHistoryCount(number, words, way, modeCode, kind, set);
        mShellKt::CloseObjects(db, rs);
        return text;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        // If drawing was already off on entry, 0 is raised to 2, so an error never leaves the grid
        // frozen.
        grid.setRedraw(redraw == 0 ? 2 : redraw);
        MsgBox::show(QStringLiteral("ErrNumber ： ") + QString::number(e.number()) + QStringLiteral("ErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("メール履歴リスト作成エラー"));
    }
    return {};
}

// The result says whether the row has just turned from unread to read, not whether a window
// opened, so a caller can use it to correct unread counts.
bool OpenHistoryMail(FlexGrid& grid, const ImageList& images, int row, int openCount, MailOpener opener,
                     bool modal, const StoreTables::DataSet& set) {
    const QString goid = cell(grid, row, u"GOID");
    const QString path = mailFile(cell(grid, row, u"保存フォルダ"), goid, set);
    const bool marked = markRead(grid, images, row, set);
    // The flag cell is read only now, after markRead, so a mail that was unread is passed on with
    // flag "1" instead of "0".
    if (!goid.isEmpty())
        ShowHistoryMail(path, goid, cell(grid, row, u"フラグ"), openCount, opener, modal, grid.window());
    return marked;
}

// The bool can express only CustomerRegister or List; for AgentRegister the MailOpener overload is
// needed.
bool OpenHistoryMail(FlexGrid& grid, const ImageList& images, int row, int openCount, bool fromRegister,
                     bool modal, const StoreTables::DataSet& set) {
    return OpenHistoryMail(grid, images, row, openCount,
                           fromRegister ? MailOpener::CustomerRegister : MailOpener::List, modal, set);
}

void ShowHistoryMail(const QString& path, const QString& goid, const QString& flag, int openCount,
                     bool fromRegister, bool modal) {
    ShowHistoryMail(path, goid, flag, openCount, fromRegister ? MailOpener::CustomerRegister : MailOpener::List,
                    modal);
}

void ShowHistoryMail(const QString& path, const QString& goid, const QString& flag, int openCount,
                     MailOpener opener, bool modal, QWidget* from) {
    if (!fileExists(path)) {
        MsgBox::show(QStringLiteral("選択メールが存在しません。"), MsgBox::vbCritical, QStringLiteral("選択メール未検出"));
        return;
    }
    fMailSendRequest request;
    request.ReadMailData = path;
    request.OpenCounts = openCount;
    request.FixedSendTo = false;
    // An empty or non-numeric flag reads as 0 and so takes the Mode 1 branch.
    const int state = int(VbConvert::Val(flag));
    if (state != 2) {
        request.Mode = 1;
        request.GOID.clear();
    } else {
        // State 2 is the one case in which the window receives the mail's own GOID; in every other
        // state the request leaves it empty.
        request.Mode = 2;
        request.GOID = goid;
        request.MailSendType = 3;
    }
    request.CallCustMast = opener == MailOpener::CustomerRegister;
    request.CallAgentMast = opener == MailOpener::AgentRegister;
    // For the plain list the opener stays null even when a window was passed in.
    request.OpenerWindow = opener == MailOpener::List ? nullptr : from;
    request.MailState = state;
    if (modal) {
        // Overrides the false set above: a modal window gets a fixed recipient.
        request.FixedSendTo = true;
        request.Modal = true;
    }
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{}, request, window);
}

void ApplyMailListSkin(FlexGrid& grid) {
    // The file is "system\", the user name and "SysMail.ini" below the application folder. Without
    // an entry the skin is BLUE.
    const QString skin = IniFile::readString(
        AppEnv::nativePath(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini")),
        u"MailMast", u"SelectSkin", QStringLiteral("BLUE"));
    // An unknown skin name keeps 0, which gives the captions a black background. The values read
    // as blue, green, red: YELLOW's 0x008080 is blue 00, green 80, red 80.
    int group = 0;
    if (skin == QStringLiteral("BLUE"))
        group = int(0x8000000D); // the system's highlight colour
    else if (skin == QStringLiteral("YELLOW"))
        group = 0x008080;
    else if (skin == QStringLiteral("GREEN"))
        group = 0x808000;
    else if (skin == QStringLiteral("SILVER"))
        group = 0x808080;
    // Starts at row 1 and column 1, so the header row and the hidden column keep their colours.
    for (int r = 1; r < grid.Rows(); ++r) {
        const int back = grid.IsSubtotal(r) ? group : kWhite;
        for (int c = 1; c < grid.Cols(); ++c)
            grid.setCellBackColor(r, c, back);
    }
}

// Walks from the current row by step until it meets a mail whose file exists. From row 3 with step
// 1, a caption in row 4 is passed and the mail in row 5 is returned. step must not be 0, or a row
// without a file would be tested forever.
QString RequestGridMailPath(FlexGrid& grid, const ImageList& images, int step, int& mode, bool mainWindowClosed,
                            const StoreTables::DataSet& set) {
    QString result;
    int r = grid.Row();
    bool moved = false;
    for (;;) {
        r += step;
        if (r <= 0 || r >= grid.Rows())
            break;
        const QString goid = cell(grid, r, u"GOID");
        const QString path = mailFile(cell(grid, r, u"保存フォルダ"), goid, set);
        // Same rule as in ShowHistoryMail: flag 2 gives mode 2, anything else 1. Both mode and the
        // grid's row are set for each row passed, so after a walk off the end they belong to the
        // last row visited, although the result is empty.
        mode = VbConvert::Val(cell(grid, r, u"フラグ")) == 2 ? 2 : 1;
        grid.setRow(r);
        moved = true;
        if (!goid.isEmpty() && fileExists(path)) {
            result = path;
            break;
        }
    }
    // Only the mail shown is marked read: a walk that ran off either end shows none.
    if (!moved || result.isEmpty())
        return {};
    const int row = grid.Row();
    // markRead stands first so that the row is marked even when the main window is closed; the
    // second test only holds back the refresh. Without a loaded fMailMast, or with one that lacks
    // the interface, nothing is refreshed.
    if (markRead(grid, images, row, set) && !mainWindowClosed) {
        QWidget* window = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), window))
            if (auto* main = dynamic_cast<IMailMastRefresh*>(window))
                main->RefReshNonReadCount(row, cell(grid, row, u"保存フォルダ"), cell(grid, row, u"顧客番号"),
                                          cell(grid, row, u"GOID"), false, cell(grid, row, u"フラグ"));
    }
    return result;
}

// Row 0 counts as out of range, so the header's captions are never returned as cell values.
QString GridCell(const FlexGrid& grid, int row, const char* key) {
    const int c = grid.ColIndex(QString::fromUtf8(key));
    return c < 0 || row < 1 || row >= grid.Rows() ? QString() : grid.TextMatrix(row, c);
}

// Flips the pin of every selected mail, each from its own state, so a mixed selection stays mixed.
// Errors are passed to the caller after closing, whereas MakeMailHistoryList shows them itself.
void ToggleMailPin(FlexGrid& grid, const ImageList& images) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ")));
        const int cPin = col(grid, u"PIN"), cMark = col(grid, u"旗");
        for (int row : grid.SelectedRows()) {
            // The hidden 旗 cell holds the pin state as "True" or "False". Caption rows have it
            // empty and are passed over.
            const QString mark = grid.TextMatrix(row, cMark);
            if (mark.isEmpty())
                continue;
            const bool now = mark.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
            const bool next = !now;
            // The grid is changed before the table, and a GOID with no row in the table changes
            // only the grid.
            grid.setCellPicture(row, cPin, next ? images.picture(QStringLiteral("PIN")) : QPixmap(), kCentre);
            grid.setTextMatrix(row, cMark, next ? QStringLiteral("True") : QStringLiteral("False"));
            rs = db.openRecordset(QStringLiteral("SELECT PIN FROM ") + table + QStringLiteral(" WHERE GOID=?"),
                                  ldb::RecordsetKind::Dynaset, 0, {cell(grid, row, u"GOID")});
            if (!rs.eof()) {
                rs.edit();
                rs[u"PIN"] = next;
                rs.update();
            }
            // Closed in each round because the next selected mail opens its own recordset in the
            // same variable.
            mShellKt::CloseObjects(rs);
        }
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
}

namespace {
// User "U" and suffix "A" give "system\USysColA.ini" below the application folder. Saving and
// loading both take the path from here, so they must be called with the same suffix.
QString layoutFile(const QString& suffix) {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysCol") +
                              suffix + QStringLiteral(".ini"));
}
} // namespace

// Widths are stored under the column key, not the position, so they still fit after columns are
// reordered. A column without a key can't be found again and is left out.
void SaveGridColumnWidth(const QString& list, const FlexGrid& grid, const QString& suffix) {
    QList<std::pair<QString, std::optional<QString>>> keys;
    for (int c = 1; c < grid.Cols(); ++c)
        if (const QString key = grid.ColKey(c); !key.isEmpty())
            keys.append({key, QString::number(grid.ColWidth(c))});
    IniFile::writeKeys(layoutFile(suffix), QString(list + QStringLiteral("Width")), keys);
}

// Widths come from the section that SaveGridColumnWidth writes, the list name plus "Width". The
// frozen columns and alignments are read from the section named after the list alone, which that
// function doesn't touch.
void LoadGridColumnLayout(const QString& list, FlexGrid& grid, const QString& suffix) {
    const QString file = layoutFile(suffix);
    const QString widths = list + QStringLiteral("Width");
    grid.setFrozenCols(IniFile::readInt(file, list, u"FrozenCol", 0));
    grid.setRowHeightMin(300);
    // The list's first column (the fixed column stays hidden in the mail lists).
    if (grid.Cols() > 1)
        grid.setColWidth(1, 405);
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        if (key.isEmpty())
            continue;
        // A column without an entry gets 1000, and so does one stored with 0 or less, so that no
        // column is loaded too narrow to see.
        int width = IniFile::readInt(file, widths, key, 1000);
        if (width <= 0)
            width = 1000;
        grid.setColWidth(c, width);
        // Alignment is applied only when there is a row below the header. Loading the layout into
        // an empty grid therefore keeps the alignment set earlier, while loading it after filling
        // replaces that, with kGeneral where the file has no entry.
        if (grid.Rows() > 1) {
            const int align = IniFile::readInt(file, list, QString(key + QStringLiteral("Align")), kGeneral);
            grid.setColAlignment(c, align);
            grid.setFixedAlignment(c, align);
        }
    }
}

} // namespace mMail
