#pragma once
// "変換画像サイズ指定": the pixel size of a JPEG made from the sheet. Five ways to give
// it: width and height, a rate, a width (the height follows the page), a height (the
// width follows) or a fixed size. OpenDlg: 0 after OK with the size in width and
// height, -1 after Cancel or the close box with both unchanged.

#include <QDialog>

class QButtonGroup;
class QComboBox;
class cSpinBox;

class dDrawConv : public QDialog {
    Q_OBJECT
public:
    static void registerWindow();
    explicit dDrawConv(QWidget* parent = nullptr);
    int OpenDlg(int& width, int& height);

    // The chosen size for the page size given (the OK step, without closing).
    QSize chosenSize() const;
    void chooseOption(int index);

private:
    QWidget* spin(cSpinBox*& box, const QString& name, double min, double max, double step, const QString& format);

    int m_width = 0, m_height = 0;
    int m_result = -1;
    QButtonGroup* m_options = nullptr;
    cSpinBox* m_fixedWidth = nullptr;
    cSpinBox* m_fixedHeight = nullptr;
    cSpinBox* m_rate = nullptr;
    cSpinBox* m_sourceWidth = nullptr;
    cSpinBox* m_sourceHeight = nullptr;
    QComboBox* m_fixed = nullptr;
    QList<QWidget*> m_inputs;   // by option: 0 two boxes, 1 rate, 2, 3, 4 the combo
};
