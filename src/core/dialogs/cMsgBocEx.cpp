/*
 * Translates a button set number into captions and a box kind and has dMsgBoxEx ask the question.
 * captionsOf and kindOf choose by the same set number and similar flag, so their results belong
 * together, and ShowWith passes both on with the call mode.
 */
#include "core/dialogs/cMsgBocEx.h"

#include "core/dialogs/dMsgBoxEx.h"

namespace {

// Any kind other than 2 and 3 gets the property caption.
QString recordCaption(short kind) {
    if (kind == 2)
        return QStringLiteral("顧客情報表示");
    if (kind == 3)
        return QStringLiteral("業者情報表示");
    return QStringLiteral("物件情報表示");
}

} // namespace

// The position of a caption is its button index, so an empty text keeps the later buttons at their
// numbers. Set 4 has no button 2, and 全て読み飛ばし is index 3 in sets 4, 5 and 6 alike.
QStringList cMsgBocEx::captionsOf(int set, short recordKind, bool similar) {
    const QString rec = recordCaption(recordKind);
    switch (set) {
    case 2:
        return {QStringLiteral("今すぐ確認"), QStringLiteral("後で確認"), QString()};
    case 4:
        return {QStringLiteral("読み飛ばし"), QStringLiteral("新規登録"), QString(), QStringLiteral("全て読み飛ばし"),
                QStringLiteral("全て新規登録"), QStringLiteral("中止"), rec};
    case 5:
        if (!similar)
            return {QStringLiteral("読み飛ばし"), QStringLiteral("上書"), QString(), QStringLiteral("全て読み飛ばし"),
                    QStringLiteral("全て上書"), QStringLiteral("中止"), rec};
        // With similar, slot 2 offers 新規登録 and slot 4 (全て上書) stays empty.
        return {QStringLiteral("読み飛ばし"), QStringLiteral("上書"), QStringLiteral("新規登録"),
                QStringLiteral("全て読み飛ばし"), QString(), QStringLiteral("全て新規登録"), QStringLiteral("中止"), rec};
    case 6:
        return {QStringLiteral("読み飛ばし"), QStringLiteral("上書"), QStringLiteral("新規登録"),
                QStringLiteral("全て読み飛ばし"), QStringLiteral("全て上書"), QStringLiteral("全て新規登録"), QString(),
                QStringLiteral("中止"), rec};
    default:
        return {};
    }
}

// For each set handled here the kind equals the last index of its caption list: set 6 has nine
// captions and kind 8.
int cMsgBocEx::kindOf(int set, bool similar) {
    switch (set) {
    case 2: return 2;
    case 4: return 6;
    case 5: return similar ? 7 : 6;
    case 6: return 8;
    default: return 0;
    }
}

int cMsgBocEx::ShowWith(const QString& prompt, int set, int icon, const QString& title, int defaultButton,
                        const QString& recordList, short recordKind, bool similar) {
    dMsgBoxEx& box = dMsgBoxEx::instance();
    // The mode is handed over before every showing, as the box is reached through instance() and
    // not owned here.
    box.CallMode(m_callMode);
    return box.ShowBox(prompt, kindOf(set, similar), icon, title, defaultButton, captionsOf(set, recordKind, similar),
                       recordList, recordKind, false);
}
