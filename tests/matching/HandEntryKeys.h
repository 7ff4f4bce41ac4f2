#pragma once
// The hand-entry box of the matching windows under Ctrl+Backspace (127) and Ctrl+Z (26): for
// each kind of the list beside it, a number refuses both (the typed text stays); a code or
// a name lets both keep their meaning (the word goes, the typing is undone).

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

struct HandEntryCase {
    int kind;
    const char* typed;
    bool refused;
};

inline void expectHandEntryControlKeys(QComboBox* kind, QLineEdit* box, const std::vector<HandEntryCase>& cases) {
    for (const HandEntryCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString typed = QString::fromLatin1(c.typed);
        kind->setCurrentIndex(c.kind);
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.refused ? typed : QString());
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        if (c.refused)
            EXPECT_EQ(box->text(), typed);
        else
            EXPECT_NE(box->text(), typed) << "Ctrl+Z undoes in a code or a name";
    }
}
