#pragma once
// The font dialog "フォントの設定": a list of the installed Japanese fonts (vertical
// faces left out, sorted by name) with a sample in the selected font. One shared
// modal window.
//
//   QString font = current;
//   if (dFontSet::instance().OpenDlg(font, QStringLiteral("ＭＳ ゴシック")) == 0) ...font chosen
//
// A caller that wants the whole font (name, size, bold, italic, underline and
// strike-out) passes a QFont and its own title; the dialog then lists every installed
// family and shows the size and style boxes, which the name-only call keeps hidden:
//
//   QFont f = watermarkFont;
//   if (dFontSet::instance().OpenDlg(f, QStringLiteral("...を選択してください")) == 0) watermarkFont = f;

#include <QDialog>
#include <QFont>
#include <QPointer>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

class dFontSet : public QDialog {
    Q_OBJECT
public:
    static dFontSet& instance();

    // Shows the dialog. OK: fontName receives the chosen name, result 0. Cancel or
    // the close box: fontName unchanged, result -1.
    qint16 OpenDlg(QString& fontName, const QString& defaultFontName);

    // Shows the dialog for the whole font under the given title, preset with font's
    // family (the family that serves it when that one is not listed), size and the four
    // styles. OK: font receives all six, result 0. Cancel or the close box: font
    // unchanged, result -1.
    qint16 OpenDlg(QFont& font, const QString& title);

    // The name of the selected list entry; empty when none.
    QString selectedFont() const;

private:
    dFontSet();
    void loadList(const QStringList& fonts, const QStringList& wanted);
    void showSample();
    QFont chosenFont() const;

    QTreeWidget* m_list = nullptr;
    QLabel* m_sample = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_styles = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    bool m_wholeFont = false;
    QFont m_font;

    QString m_fontName;
    QString m_defaultFontName;
    qint16 m_result = -1;
};
