#pragma once
// The grid contents window: a snapshot of one grid (a FlexGrid or a HiddenGrid work
// table) with every column and row sized to its contents; the caption is the
// source's name. The step-mail windows open it from their status-bar panels, which
// are shown only in debug mode (mDebug::IsDebugMode).

#include <QWidget>

class FlexGrid;
class HiddenGrid;
class QStandardItemModel;
class QTableView;

class fStpGridDebug : public QWidget {
    Q_OBJECT
public:
    explicit fStpGridDebug(QWidget* owner = nullptr);

    // A null source changes nothing; otherwise the window shows a snapshot of it.
    void SourceVSFlexGrid(const FlexGrid* source);
    void SourceHiddenGrid(const HiddenGrid* source, const QString& name);

    QTableView* View() const { return VSFlexGrid1; }

protected:
    // The grid fills the window; widths and then heights are fitted again.
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QTableView* VSFlexGrid1 = nullptr;
    QStandardItemModel* m_model = nullptr;
};
