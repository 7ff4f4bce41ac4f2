#pragma once
// fTouDelset: the bulk building deletion ("棟データ削除"). Lists the buildings of one kind
// with a mark per row and deletes the marked ones: their links in 棟物件, a record in
// 棟削除履歴 and the 棟マスタ row, one transaction per building. The member properties,
// photos and pages stay. The calling window is disabled while this one is open.

#include <QPointer>
#include <QWidget>

#include "maintenance/fTouDelsetRequest.h"
#include "ui/WindowRegistry.h"

class FlexGrid;
class QPushButton;
class QToolButton;
class VbComboBox;

class fTouDelset : public QWidget {
    Q_OBJECT
public:
    explicit fTouDelset(QWidget* parent = nullptr);
    ~fTouDelset() override;
    // Registers the factory of fTouDelsetRequest.
    static void registerWindow();

    void SubLoad(QWidget* caller);
    void GridInit();
    void TouListShow(int kind);
    void srChkGet_Click(bool down);
    void VSTouDisp_MouseUp();
    void CmdDel_Click();

    FlexGrid* grid() const { return m_grid; }
    VbComboBox* kinds() const { return m_kinds; }
    QToolButton* allMarks() const { return m_all; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> m_caller;
    FlexGrid* m_grid = nullptr;
    VbComboBox* m_kinds = nullptr;
    QToolButton* m_all = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    bool m_unloaded = false;
};
