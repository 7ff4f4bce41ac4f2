#pragma once
// The agent list and the register commands offscreen: the record fixture with a store
// whose authority level a test sets, an operation-log recorder, doubles of the agent
// search and the agent list print, the two passwords and helpers that click the list.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "agent/AgentRecordFixture.h"
#include "agent/IAgentPrint.h"
#include "agent/IAgentSrch.h"
#include "platform/vb/VbError.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/mLogData.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/mVSFlex.h"

class AgentListStore : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return level; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
    int level = 1;
};

class AgentSearchDouble : public IAgentSrch {
public:
    bool Initial_Load(QWidget* caller, int number, int kindIndex) override {
        calls << QStringLiteral("%1|%2|%3").arg(caller == nullptr ? 0 : 1).arg(number).arg(kindIndex);
        return true;
    }
    QStringList calls;
};

class AgentPrintDouble : public IAgentPrint {
public:
    void Document_Print(ldb::DataSource& data, int tabIndex) override {
        tabs << tabIndex;
        sources << data.recordSource();
        waiting << (QApplication::overrideCursor() != nullptr);
        if (fail)
            throw VbError(482, QStringLiteral("プリンタ エラーです。"));
    }
    QList<int> tabs;
    QStringList sources;
    QList<bool> waiting;   // the hourglass was on while the list was laid out
    bool fail = false;
};

class AgentListTest : public AgentRecordTest {
protected:
    void SetUp() override {
        AgentRecordTest::SetUp();
        setStoreContext(&listStore);
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) {
            QStringList parts{r.action};
            for (const QString& f : r.func)
                if (!f.isEmpty())
                    parts << f;
            log << parts.join(u'|');
        });
        IAgentSrch::setInstance(&search);
        IAgentPrint::setInstance(&print);
    }
    void TearDown() override {
        setOwnerPassword(QString());
        SettingsFile(SettingsPaths::sysDatFile(QString())).write(u"System"_qs, u"PassWord"_qs, QString());
        PassWord().ReadPassword();
        AgentRecordTest::TearDown();
        IAgentSrch::setInstance(nullptr);
        IAgentPrint::setInstance(nullptr);
        mLogData::setSink({});
        mLogData::LoggingOn = false;
    }

    void setOwnerPassword(const QString& clear) {
        db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=1"));
        if (!clear.isEmpty())
            db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (1, ?)"),
                       {StoredPassword::hash(clear)});
        PassWord().ReadPassword();
    }
    void setStartPassword(const QString& clear) {
        SettingsFile(SettingsPaths::sysDatFile(QString())).write(u"System"_qs, u"PassWord"_qs, StoredPassword::hash(clear));
        PassWord().ReadPassword();
    }
    // Types entry into the next password question and presses OK; counts the questions.
    void answerPassword(const QString& entry) {
        QTimer::singleShot(0, [this, entry] {
            auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
            if (d == nullptr)
                return;
            ++passwordQuestions;
            d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(entry);
            d->cmdOk_Click();
        });
    }
    void addAgentRow(int no, int kinds, const QString& name, const QString& tel, const QString& extra = {}) {
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者種別,業者名,業者Tel) VALUES (?,?,?,?)"), {no, kinds, name, tel});
        if (!extra.isEmpty())
            db.execute(QStringLiteral("UPDATE 業者マスタ SET ") + extra + QStringLiteral(" WHERE 業者No=?"), {no});
    }

    // A column of the agent list by its key, top to bottom.
    static QStringList column(fAgentMastEx* w, const QString& key) {
        FlexGrid* grid = w->gyosyaGrid();
        const int col = grid->ColIndex(key);
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << (col < 0 ? QStringLiteral("<none>") : grid->TextMatrix(r, col));
        return out;
    }
    static QString currentNumber(fAgentMastEx* w) {
        FlexGrid* grid = w->gyosyaGrid();
        return grid->TextMatrix(grid->Row(), grid->ColIndex(QStringLiteral("業者No")));
    }
    static void clickCell(FlexGrid* grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        grid->ShowCell(row, col);
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QTest::mouseClick(grid->viewport(), button, {}, cell.center());
    }
    // A press only, no release, on a header cell.
    static void pressHeader(FlexGrid* grid, int col, Qt::MouseButton button) {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mousePress(header->viewport(), button, {}, QPoint(x, header->height() / 2));
    }
    static void clickHeader(FlexGrid* grid, int col, Qt::MouseButton button = Qt::LeftButton) {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), button, {}, QPoint(x, header->height() / 2));
    }
    static QString layoutValue(const QString& section, const QString& key) {
        IniFile::clearCache();
        return IniFile::value(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("G"))), section, key)
            .value_or(QStringLiteral("<none>"));
    }
    static void press(fAgentMastEx* w, const QString& name, int index) {
        w->ctl<QAbstractButton>(name, index)->click();
    }
    static void closeWindow(fAgentMastEx* w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    AgentListStore listStore;
    AgentSearchDouble search;
    AgentPrintDouble print;
    QStringList log;
    int passwordQuestions = 0;
};
