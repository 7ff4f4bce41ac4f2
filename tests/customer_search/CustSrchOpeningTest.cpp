// Opening the search while nothing holds the main file open: the first list (read ahead
// while the window builds) and the messages are what they are when the file is open
// already.

#include "CustSrchFixture.h"

#include <QLabel>

#include "platform/ini/cPrivateProfile.h"

namespace {

class CustSrchOpening : public CustSrchFixture {
protected:
    struct Seen {
        QString count;
        QStringList numbers, boxes;
        bool operator==(const Seen&) const = default;
    };
    friend void PrintTo(const Seen& s, std::ostream* os) {
        *os << s.count.toStdString() << " [" << s.numbers.join(u',').toStdString() << "] ["
            << s.boxes.join(u';').toStdString() << ']';
    }
    // Opens the search for the register and closes it again: what it listed and showed.
    Seen openAndClose() {
        boxes.clear();
        CallerStub caller(u"fCustMast"_qs);
        Seen seen;
        if (fCustSrch* w = open(&caller)) {
            seen.count = w->ctl<QLabel>(u"pnlSearchCount"_qs)->text();
            seen.numbers = column(w->resultGrid(), u"顧客番号"_qs);
            w->Unload();
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seen.boxes = boxes;
        return seen;
    }
    QString mainFile() const { return mShellKt::MainDatabasePath(); }
};

TEST_F(CustSrchOpening, TheFirstListIsTheSameWhetherTheFileWasOpenOrIsOpenedMeanwhile) {
    for (int no = 1; no <= 12; ++no)
        addCustomer(no, no % 3 == 0 ? 1 : 0, u"顧客%1"_qs.arg(no), u"コキャク%1"_qs.arg(13 - no, 2, 10, QLatin1Char('0')));
    const Seen held = openAndClose();
    EXPECT_EQ(held.count, u"8人"_qs);
    EXPECT_EQ(held.numbers.size(), 8);
    EXPECT_TRUE(held.boxes.isEmpty());
    mShellKt::CloseObjects(db);
    EXPECT_EQ(openAndClose(), held);
    // Changed since the last opening: the new rows are listed.
    mShellKt::OpenMainDatabase(db);
    addCustomer(13, 0, u"顧客13"_qs, u"コキャク00"_qs);
    addCustomer(14, 0, u"顧客14"_qs, u"コキャク99"_qs);
    mShellKt::CloseObjects(db);
    const Seen grown = openAndClose();
    EXPECT_EQ(grown.count, u"10人"_qs);
    EXPECT_EQ(grown.numbers.value(0), u"13"_qs);
    EXPECT_EQ(grown.numbers.value(9), u"14"_qs);
}

// A main file that cannot be opened is reported by the load's own reads, with the same
// messages whether the window reads its first list ahead (the caller's list known) or not.
TEST_F(CustSrchOpening, AFileThatCannotBeOpenedIsReportedAsWithoutTheOpenAhead) {
    mShellKt::CloseObjects(db);
    cPrivateProfile password;
    password.setFileName(AppFolder() + u"system\\dbconfig.ini"_qs);
    password.setSectionName(u"Database"_qs);
    password.setKeyName(u"MainDbPassword"_qs);
    const QString right = password.GetString();
    const QString away = mainFile() + u".away"_qs;
    struct Case {
        const char* what;
        std::function<void()> breakIt, mendIt;
    } cases[] = {
        {"missing file", [&] { ASSERT_TRUE(QFile::rename(mainFile(), away)); },
         [&] { ASSERT_TRUE(QFile::rename(away, mainFile())); }},
        {"wrong password", [&] { password.SetString(u"wrong"_qs); }, [&] { password.SetString(right); }},
    };
    const ListQuery shared = CustListQuery;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        CustListQuery = {};
        const Seen plain = openAndClose();
        CustListQuery = shared;
        const Seen ahead = openAndClose();
        c.mendIt();
        EXPECT_FALSE(plain.boxes.isEmpty());
        EXPECT_EQ(ahead.boxes, plain.boxes);
        EXPECT_EQ(ahead.count, plain.count);
        EXPECT_TRUE(ahead.numbers.isEmpty());
    }
    EXPECT_EQ(openAndClose().boxes, QStringList());
}

} // namespace
