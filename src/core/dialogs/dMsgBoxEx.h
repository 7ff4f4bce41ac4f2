#pragma once
// The system's own modal message box: a prompt beside an icon (or the portal
// mascot) and a grid of buttons whose captions the caller chooses. Built-in
// kinds -1..-6 return the negated standard answers (OK -1, Cancel -2, Abort -3,
// Retry -4, Ignore -5, Yes -6, No -7); a kind n >= 0 has n + 1 buttons, named
// by the custom captions, that return their index.
//
// The duplicate box of the imports carries a record button ("物件情報表示",
// "顧客情報表示", "業者情報表示") that opens the comparison window without closing
// the box; the record chosen there is handed to the running import when a
// handling button is pressed. The imports and the comparison window connect
// through dMsgBoxEx::Links.
//
// Every box goes through the message service (MsgBox::scripted), so tests
// script answers with MsgBox::setHandler.

#include "platform/dialogs/MessageDialog.h"

#include <QPixmap>
#include <QPointer>
#include <functional>

class QLabel;
class QTimer;

class dMsgBoxEx : public MessageDialog {
    Q_OBJECT
public:
    // What the duplicate box needs of its neighbours; unset members do nothing.
    struct Links {
        // The comparison window: mode (4 placement, 1 CSV, 0 REINS), the record
        // list and the record kind; returns the number of the chosen record as text.
        std::function<QString(int mode, const QString& recordList, int recordKind)> compare;
        std::function<void(long long)> placementBukkenNo; // placement import BukkenNo
        std::function<void(long long)> csvBukkenNo;       // CSV import BukkenNo
        std::function<void(long long)> reinsBukkenNo;     // REINS import ReinsBukkenNo
    };
    static void setLinks(Links links);
    // One member each, so that the comparison window and each import set their own.
    static void setCompare(decltype(Links::compare) compare);
    static void setPlacementBukkenNo(std::function<void(long long)> f);
    static void setCsvBukkenNo(std::function<void(long long)> f);
    static void setReinsBukkenNo(std::function<void(long long)> f);

    // The one shared window (created on first use).
    static dMsgBoxEx& instance();

    // The call mode of the next box: 1 = placement import, 0 otherwise.
    void CallMode(int mode) { m_callMode = mode; }

    // Shows the box modally and returns the answer of the button that closed
    // it. A kind below -6 or a default button that names no button throws
    // std::invalid_argument.
    int ShowBox(const QString& prompt, int kind, int icon = 1, const QString& title = {}, int defaultButton = 0,
                const QStringList& customCaptions = {}, const QString& recordList = {}, short recordKind = 0,
                bool mascot = false);

    // Read while (or after) a box is shown: tests and the layout.
    QString chosenRecord() const { return m_chosen; }
    static bool isRecordCaption(const QString& caption);
    static int mascotFrame();
    // The portal mascot's frame 1 (64 x 51) or 2 (64 x 48); other numbers give frame 1.
    // The portal's logo in the windows that show it.
    static QPixmap mascotPicture(int index);

protected:
    void buttonPressed(int index) override;
    int buttonColumn(int index) const override;
    QLabel* pictureLabel() const override;

private:
    explicit dMsgBoxEx(QWidget* parent = nullptr);
    void pressRecordButton(int index);
    void handOver(int pressed);
    void nextMascotFrame();

    QLabel* m_mascot = nullptr;
    QTimer* m_timer = nullptr;
    int m_callMode = 0;
    QString m_chosen = QStringLiteral("0");
    QString m_recordList;
    short m_recordKind = 0;
    bool m_mascotMode = false;
    int m_buttonCount = 0;
};
