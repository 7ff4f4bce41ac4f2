#pragma once
// The read-only customer viewer "fCustDisp" (caption "顧客情報表示"): one customer of
// one data set with its record, ten wishes and service check list, contacts and
// documents, schedules (month strip, list, detail panel) and mails. It exists once;
// callers close an open one first (a second SubLoad only brings it to the front).
//
// Every per-set table it reads (顧客マスタ<n>, 顧客希望管理<n>, スケジュールマスタ<n>,
// アクションマスタ<n>, メールフォルダ<n> and the mail folder mail<n>\) takes the
// viewer's own set, which may differ from the selected one (the data management
// window shows both sides of a move). A number that names no customer of that set
// shows "選択顧客データが見つかりません。" and the viewer does not open.
//
// Controls carry the system's names; tests find them with ctl<T>(name[, index]).

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

#include "core/shellkt/CustomerWindows.h"
#include "mail/ICustomerViewer.h"
#include "matching/wish/cCustMatch.h"
#include "schedule/cSchedul.h"

class FlexGrid;
class VbComboBox;
class ImageList;
class QLabel;
class QStackedWidget;
class QMenu;
class QStatusBar;
class QTabBar;
class cRoomConverter;
class cVFCheckGrid;
namespace ldb {
class Recordset;
}

class fCustDisp : public QDialog, public ICustomerViewer {
    Q_OBJECT
public:
    // The factory of fCustDispRequest: the viewer for the request's customer, or
    // nullptr when the customer is missing (the box has been shown then).
    static void registerWindow();
    // The viewer while it is loaded, else nullptr.
    static fCustDisp* loadedInstance();

    explicit fCustDisp(QWidget* parent = nullptr);
    ~fCustDisp() override;

    // The caller's order: CustNo, then SubLoad. intSelectNumber -1 the selected set,
    // 0 the base set, n set n. False (and no window) when the customer has no row.
    void setCustNo(const QString& custNo) { m_custNo = custNo; }
    bool SubLoad(QWidget* caller, int intKiboNo, int intSelectNumber, bool blnModalMode);

    // ICustomerViewer
    void MakeSchedulDisp(const QString& strYear, const QString& strMonth) override;
    void ReloadMail() override;
    QVariant RequestMailDataPath(int intMove, int& mailType) override;

    // ---- events, callable by tests as a user would trigger them
    void ssMode_Click(int index);
    void ssSelect_Click(int index);
    void ssSelectMail_Click(int index);
    void ssKibo_Click(int tab);  // 1-10 wishes, 11 the service list
    void cmbEmail_Click();
    // Empties the selector when its chosen entry is the placeholder of an empty address.
    void clearPlaceholder(VbComboBox* selector, const QString& stem);
    void cmbPhEmail_Click();
    void cmbAddressCust_Click();
    void pbWeb_Click();
    void pbDocument_Click();
    void pbBack_Click(int index) { MoveSchedulMonth(-1, index); }
    void pbFor_Click(int index) { MoveSchedulMonth(1, index); }
    void VsSch1_Click(int col);
    void VsSch1_CaptionClick();
    void VsSch2_DblClick(int row);
    void pbSchedulBack_Click(int index);
    void pbSchedulFor_Click(int index);
    void pbSchedulVisible_Click();
    void pbMailSearchClear_Click();
    // Opens the mail search on the shown customer's mails (an open one is closed first).
    void pbMailSearch_Click();
    void VsMailList_HeaderClick(int col);
    // A double click at a mouse row and column: nothing outside the data rows and columns.
    void VsMailList_DblClick(int row, int col);
    // Right button on the mail list: the menu mnu_mail unless the press is on a date row,
    // outside the rows, or only a date row is selected.
    void VsMailList_RightDown(int row, int col, const QPoint& at);
    // "開く": every selected mail in a reading window of its own, one after the other.
    void mnu_mail_open_Click();
    QMenu* mailMenu() const { return m_mailMenu; }
    void txtMemo_GotFocus();

    // ---- state
    QString strSelectNumber() const { return m_set; }
    const std::array<cCustMatch, 10>& KiboItems() const { return m_kibo; }
    const QList<cSchedul>& SchedulDetails() const { return m_details; }
    const QStringList& SchedulNoList() const { return m_dayNumbers; }
    int DocumentCount() const { return m_documentCount; }
    QString MailSortKey() const { return m_sortKey; }
    QString MailSortOrder() const { return m_sortOrder; }
    cVFCheckGrid* CheckList(int which) const;  // 0 種目, 1 特選, 2 特色, 3 接客状況

    // Display forms (shared by the record and wish panes).
    static QString MoveInText(const QString& stored);            // "2016/06/25" -> "2016/06/下旬"
    static QString LastSendLine(const ldb::Recordset& rs);
    static QStringList HistoryLines(const QString& history);     // newest first
    static QString FloorText(const QString& code);               // "4" -> "３階以上"

    template <class T>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // layout (fCustDisp_layout.cpp)
    void buildLayout();
    QWidget* buildRecordSide();
    QWidget* buildWishPage();
    QWidget* buildSchedulPage();
    QWidget* buildMailPage();
    void wireHandlers();

    // loading (fCustDisp.cpp)
    bool CustomerExists();
    void LoadForm();
    void InitForm();
    void InitStatusBar();
    void Unload();
    qint64 customerNumber() const;

    // record (fCustDisp_record.cpp)
    void LoadCustRecord();
    void LoadHistoryCombo();
    void InitEmailCombo();
    void InitPhEmailCombo();
    void ClearBukkenName();
    void SetKiboTabPictures();
    void ShowBukkenName(qint64 bukkenNo);
    void ShowDocumentState();
    void ShowMemoLarge();

    // wishes (fCustDisp_wishes.cpp)
    void LoadKiboData();
    void SetupKiboPane();
    void SetupCheck(int which, int kind);
    void ShowKibo(const cCustMatch& wish);
    void ShowBuildYearMonth(const QString& yearMonth, int index);

    // schedules and mails (fCustDisp_panes.cpp)
    void MoveSchedulMonth(int step, int index);
    void FillSchedulList(int ribbon);
    void ShowSelectedSchedul();
    void ShowSchedulDetail(int index);
    void ClearSchedulDetail();
    void SetupMailList();
    void setStatusText(int panel, const QString& text);

    QString m_custNo;
    QPointer<QWidget> m_caller;
    int m_kiboNo = 1;
    QString m_set;
    bool m_loaded = false;
    std::unique_ptr<cRoomConverter> m_rooms;
    std::array<cCustMatch, 10> m_kibo;
    int m_kiboSyubetu = 0;
    std::array<cVFCheckGrid*, 4> m_checks{};
    QStringList m_dayNumbers;
    QList<cSchedul> m_details;
    bool m_schedulRightClick = false;
    QString m_selectMailGoid;
    QString m_sortKey;
    QString m_sortOrder;
    int m_documentCount = 0;
    bool m_mailResized = false;
    std::unique_ptr<ImageList> m_imgList;
    std::unique_ptr<ImageList> m_imgBig;

    FlexGrid* m_strip = nullptr;
    FlexGrid* m_list = nullptr;
    FlexGrid* m_mails = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTabBar* m_kiboTabs = nullptr;
    QStatusBar* m_bar = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QMenu* m_mailMenu = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The status bar's tooltip at x (bar coordinates): panel 1's text left of its right edge, else panel 2's.
    void statusTipAt(int x);
};
