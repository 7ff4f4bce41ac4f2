#pragma once
// The flyer colour editor "チラシ色編集": one sample flyer per normal layout (SSTab1
// pages ２コマ, ４コマ, ８コマ); a click on a band, a frame body, the company block or a
// band text chooses its colour in the colour dialog (cChooseColor, custom colours in
// SysInf.ini). The colours are AdvColors of system\SysInf.ini, written by pbOK (after
// its question, with an operation-log line) or by Yes to the question at closing.
//
// Controls: areas LabItem2/LabPrice2/LabBack2(0-1), LabCompany(0-2) (one per page, one
// colour), LabTitle4/LabBack4(0-3), LabTitle9/LabBack9(0-7); texts lblItem2(0-1),
// lblPrice2(0-3) (members 2i and 2i+1 share frame i's colour), lblTitle4(0-11) and
// lblTitle8(0-23) (members 3i to 3i+2 share frame i's colour); buttons pbClear,
// pbEditAll, pbOK, pbClose, in fr2 pbItemAll, pbPriceAll, pbBgAll, in fr9 pbTitleAll,
// pbDetailsAll. Placement: entry 24 of the window-state table (position and state).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "flyer/AdvColors.h"

class QTabWidget;
class cTabOrder;

class fAdvColor : public QWidget {
    Q_OBJECT
public:
    // printScreen: shown again when the editor closes (may be null).
    explicit fAdvColor(QWidget* printScreen);
    ~fAdvColor() override;

    static void registerWindow();

    // The colours shown, and whether one differs from what was read or last saved.
    const AdvColors& Colors() const { return m_colors; }
    bool Changed() const { return m_changed; }

    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One clickable area or text and the colours it stands for (a group shares them).
    struct Target {
        QWidget* widget = nullptr;
        bool text = false;
        std::function<QList<qint32*>()> colours;
    };

    void buildControls();
    QWidget* buildTwoFramePage();
    QWidget* buildFourFramePage();
    QWidget* buildEightFramePage();
    QWidget* area(const QString& name, int index, QWidget* parent, std::function<QList<qint32*>()> colours);
    QWidget* bandText(const QString& name, int index, const QString& text, QWidget* parent,
                      std::function<QList<qint32*>()> colours);
    void Form_Load();
    void SSTab1_Click();
    void showColours();
    // The colour dialog started from the preset (black without one); nothing when cancelled.
    std::optional<qint32> chooseColour(std::optional<qint32> preset);
    void recolour(const QList<qint32*>& colours, std::optional<qint32> preset);
    void setColour(qint32* colour, qint32 value);
    QList<qint32*> pageBackgrounds(int page);
    void pbClear_Click();
    void pbOK_Click();
    bool writeColours();

    QPointer<QWidget> m_printScreen;
    AdvColors m_colors;
    bool m_changed = false;
    QList<Target> m_targets;
    QPointer<QWidget> m_pressed;   // the area the left button went down on
    QTabWidget* m_tabs = nullptr;
    std::unique_ptr<cTabOrder> m_tabOrder;
};
