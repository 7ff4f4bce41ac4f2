#pragma once
// The font dialog "フォントの設定": a list of the installed Japanese fonts (vertical
// faces left out, sorted by name) with a sample in the selected font. One shared
// modal window.
//
//   QString font = current;
//   if (dFontSet::instance().OpenDlg(font, QStringLiteral("ＭＳ ゴシック")) == 0) ...font chosen

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidget;

class dFontSet : public QDialog {
    Q_OBJECT
public:
    static dFontSet& instance();

    // Shows the dialog. OK: fontName receives the chosen name, result 0. Cancel or
    // the close box: fontName unchanged, result -1.
    qint16 OpenDlg(QString& fontName, const QString& defaultFontName);

    // The name of the selected list entry; empty when none.
    QString selectedFont() const;

private:
    dFontSet();
    void loadList();
    void showSample();

    QTreeWidget* m_list = nullptr;
    QLabel* m_sample = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

    QString m_fontName;
    QString m_defaultFontName;
    qint16 m_result = -1;
};
