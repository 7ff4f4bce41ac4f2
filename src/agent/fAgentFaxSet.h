#pragma once
// The FAX sheet layout window "FAX用紙印刷設定": the layout patterns of one addressee
// kind (業者FAXリスト, through fax/FaxPatterns) in a list and an editor of up to twenty
// items (item, heading, alignment, width), the heading and property fonts, the factory
// layout, and the paper templates of the sending kinds that go with the kind.
//
// Agent mode (CallForm 0): opened for the register's tab kind, shown without blocking,
// the register disabled until the window closes. Customer mode (CallForm 1): kind 2,
// the items handed over by the matching window, shown modally by the caller. One
// window at a time, deleted when it closes.
//
// Paper template names are plain file names inside Temp\; a name with a folder part or
// ".." is refused and nothing is stored.

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "agent/fAgentFaxSetRequest.h"
#include "agent/fax/FaxPatterns.h"

class QCheckBox;
class QLabel;
class QPushButton;
class FlexGrid;
class UpDownButtons;
class VbComboBox;
class VbTextBox;
class cSpinBox;
class cTabOrder;
namespace ldb {
class DataSource;
}

class fAgentFaxSet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 20;

    // Registers the window for fAgentFaxSetRequest.
    static void registerWindow();
    // The open window, nullptr when none.
    static fAgentFaxSet* loaded();

    explicit fAgentFaxSet(const fAgentFaxSetRequest& request, QWidget* parent = nullptr);
    ~fAgentFaxSet() override;

    int Kubun() const { return m_kubun; }
    int YousiCall() const { return m_yousiCall; }
    QString PatternNumber() const { return m_pattern; }
    bool Changed() const { return m_changed; }
    int LastRow() const { return m_lastRow; }

    int DBQuery_Search(const QString& sql);
    void pbAdd_Click();
    void pbDelete_Click(int row);
    void pbCommand_Click(int index);
    void pbDefault_Click();
    void pbClear_Click();
    void cmdYousi_Click();
    void pbFont_Click(bool title);
    // A click on a data row of the pattern list.
    void PatternRowChosen(int row);
    // False (after the message) when the size box holds no number or 0.
    bool ValidateFontSize(VbComboBox* box);
    void UpdateRemainingWidth();

    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void buildLayout();
    void wireEditor();
    void SetEnterOrder();
    void FillFaxItemChoices(const QStringList& handedOver);
    void ClearFaxEditor(bool keepNumber);
    void ShowFaxPattern(const std::optional<FaxPattern>& pattern, bool keepNumber);
    void setRowShown(int row, bool shown);
    void SelectPatternRow(const QString& number);
    void reloadList();
    void saveEditor();
    // False when the database refused the save (told; the editor keeps its edits and
    // m_changed stays set); true otherwise (nothing changed, answered No, or saved).
    bool ConfirmSaveChanges();
    void ConfirmPaperChange();
    void beginPositionEdit(int row);
    void endPositionEdit();
    void beginWidthEdit(int row);
    void endWidthEdit();
    void setChanged() {
        if (!m_loading)
            m_changed = true;
    }

    int m_callForm = 0;
    int m_kubun = 0;
    int m_yousiCall = 0;
    QPointer<QWidget> m_target;
    QString m_pattern;
    int m_lastRow = -2;   // -2: empty (no row filled since clearing)
    bool m_changed = false;
    bool m_loading = false;
    bool m_closing = false;
    std::array<QString, 7> m_storedPapers;  // kinds 2 to 6 (customer mode), by kind
    std::array<QString, 8> m_chosenFiles;   // the full path last chosen, by kind
    std::array<QString, kRows> m_addedHeadings;
    std::array<QString, kRows> m_chosenItems;  // the item each row showed last
    int m_editRow = -1;

    std::unique_ptr<ldb::DataSource> m_data;
    FlexGrid* m_grid = nullptr;
    VbTextBox* m_name = nullptr;
    QCheckBox* m_default = nullptr;
    QLabel* m_titleFont = nullptr;
    QLabel* m_bukkenFont = nullptr;
    VbComboBox* m_titleSize = nullptr;
    VbComboBox* m_bukkenSize = nullptr;
    VbComboBox* m_fields = nullptr;
    VbComboBox* m_position = nullptr;
    VbTextBox* m_comWidth = nullptr;
    UpDownButtons* m_upDown = nullptr;
    cSpinBox* m_spin = nullptr;
    QLabel* m_maxWidth = nullptr;
    VbTextBox* m_yousi = nullptr;
    VbComboBox* m_fax = nullptr;
    std::array<VbComboBox*, kRows> m_item{};
    std::array<VbTextBox*, kRows> m_heading{};
    std::array<VbTextBox*, kRows> m_align{};
    std::array<VbTextBox*, kRows> m_width{};
    std::array<QPushButton*, kRows> m_delete{};
    std::unique_ptr<cTabOrder> m_tabOrder;
};
