#pragma once
// The duplicate confirmation window (caption "重複物件確認"): the one comparison screen of
// the REINS, CSV and placement imports. Opened by the duplicate box's record button
// (dMsgBoxEx::Links::compare) with the stored duplicates, it shows the incoming record
// (IncomingEst / IncomingCust / IncomingAgent) beside one stored duplicate at a time,
// marks the items that agree, steps through the duplicates and edits the duplicate rules
// of the source; closing hands the stored record shown last back (SubLoad's result and
// the importer's hand-back interface). Opened by an importer's settings button without
// duplicates it is a short window that edits the rules only.
//
// Rules are rows of 重複処理マスタ (RepeatRules.h). Record numbers reach SQL only parsed
// (RepeatRules::recordNumbers) and bound. Database failures show the error box; the
// window then shows what it could read.

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "exchange/repeat/RepeatRules.h"
#include "ui/grid/GridViews.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class cSQLEstBuilder;
struct fRepeatConfirmRequest;
namespace ldb { class Database; class Recordset; }

class fRepeatConfirm : public QDialog {
    Q_OBJECT
public:
    explicit fRepeatConfirm(QWidget* parent = nullptr);
    ~fRepeatConfirm() override;

    // Registers the factory (fRepeatConfirmRequest), the duplicate box's compare link and
    // the REINS import's rule settings.
    static void registerWindow();
    // Opens the window for a request (modal); the result as SubLoad's.
    static QString Open(const fRepeatConfirmRequest& request);
    // Tests: called with the laid-out window instead of showing it modally.
    static void setShowHook(std::function<void(fRepeatConfirm&)> hook);

    // ---- start values, set before SubLoad ----
    int Mode = 0;
    int AppearMode = 1;
    QString keltoNo;
    int ReinsArea = 0;
    QPointer<QWidget> Owner; // the importing window

    // Lays the window out, shows it modally and returns the number of the stored record
    // shown when it closed ("0" when none; meaningless in the rule-settings layout).
    QString SubLoad();
    // The layout part of SubLoad without showing (tests and SubLoad).
    void Prepare();

    // ---- steps the controls run ----
    void Form_Load();
    void ShowComparison(const QString& number);
    void MarkMatchingRows();
    void SetStoredCaptions(int kind);
    bool ConfirmDiscardChanges();
    void FillFieldList();
    void LoadRule(const QString& sql);
    void SaveRule();
    void ssAdd_Click();
    void ssDelete_Click(int index);
    void CombSyubetu_Click();
    void cmbChange_Click();
    void navigate(int position);
    // pbClose and the close box: false when the window stays open.
    bool pbClose_Click();

    // ---- state ----
    QStringList MatchNos() const { return m_MatchNos; }
    int MatchIndex() const { return m_MatchIndex; }
    QString ShownNo() const { return m_ShownNo; }
    QString ShownBunrui() const { return m_ShownBunrui; }
    QString ResultNo() const { return m_ResultNo; }
    bool RulesChanged() const { return m_changed; }
    // Texts of the shown field boxes, in order.
    QStringList ShownFields() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A press of any mouse button on a row of either grid selects its partner in the other.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The settings layout: its outer height once the window manager has framed it.
    void showEvent(QShowEvent* event) override;
    // The close box closes like pbClose.
    void reject() override { pbClose_Click(); }

private:
    void buildLayout();
    void connectControls();
    void prepareControls();
    void layIncomingCaptions();
    void showIncomingRecord();
    void formatGrid(QTableWidget* grid, int lessPixels);
    void setRow(QTableWidget* grid, int row, const QString& caption, const QString& key, const QString& value = {});
    int addRow(QTableWidget* grid, const QString& caption, const QString& key, const QString& value = {});
    int findKey(QTableWidget* grid, const QString& key) const;
    bool readProperty(ldb::Database& db, const QString& number);
    bool readCustomer(ldb::Database& db, const QString& number);
    bool readAgent(ldb::Database& db, const QString& number);
    void setKindFromStored(int kind);
    void linkRow(QTableWidget* from, int row);
    void hideBoxes();
    void showBox(int index, const QString& name);
    int currentKindIndex() const;
    QString ruleQuery() const;
    QStringList reinsKeys() const;
    QWidget* importer() const;
    // Centres the framed window over the importing window.
    void centreOverImporter();
    void handBack();

    RepeatRules::Captions m_captions;
    QStringList m_MatchNos;
    int m_MatchIndex = 0;
    QString m_ShownNo;
    QString m_ShownBunrui;
    QString m_ResultNo;
    int m_KindIndex = 0;
    bool m_SuppressKindClick = false;
    std::unique_ptr<cSQLEstBuilder> m_SQLBuilder;
    // Editor state: the last shown box (-1 none), each box's name as last filled, the
    // kind whose rule the boxes show, unsaved changes.
    int m_lastBox = -1;
    std::array<QString, 8> m_boxTag;
    int m_kindTag = 0;
    bool m_changed = false;
    bool m_settingsLayout = false;
    bool m_closing = false;

    QGroupBox* m_frmkelto = nullptr;
    QGroupBox* m_frmReins = nullptr;
    QGroupBox* m_frmRecord = nullptr;
    QGroupBox* m_frmRepeat = nullptr;
    QLabel* m_pnlSyubetu = nullptr;
    GridTable* m_VSkelto = nullptr;
    GridTable* m_VsReins = nullptr;
    QLabel* m_lbSearchCount = nullptr;
    QLabel* m_lblChange = nullptr;
    QComboBox* m_cmbChange = nullptr;
    QListWidget* m_lstFields = nullptr;
    QLabel* m_lblSyubetu = nullptr;
    QComboBox* m_CombSyubetu = nullptr;
    std::array<QComboBox*, 8> m_CombField{};
    std::array<QPushButton*, 8> m_ssDelete{};
    QPushButton* m_ssAdd = nullptr;
    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbClose = nullptr;
};
