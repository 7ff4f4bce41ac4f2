// Every window the main menu opens answers each button a user can press: a visible,
// enabled button has a connection, or it is on the short list below with the reason
// nothing is connected to it.
#include "MainMenuFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "DeadButtons.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/mainmenu/FeatureWindows.h"

namespace {

// A button a window may leave unconnected, and why.
struct Allowed {
    const char* window;  // class of the window
    const char* button;  // object name (or "text" for a nameless one)
    const char* reason;
};

const Allowed kAllowed[] = {
    // The pin "固定" holds a state: the pane layout reads it on a resize, closing stores it.
    {"fEstMastEx", "rbnSizeLock", "a state toggle read by the layout"},
    {"fCustMast", "rbnSizeLock", "a state toggle read by the layout"},
    {"fAgentMastEx", "rbnSizeLock", "a state toggle read by the layout"},
    {"fTouMast", "rbnSizeLock", "a state toggle read by the layout"},
};

bool allowed(const QString& window, const QString& button) {
    for (const Allowed& a : kAllowed)
        if (window == QLatin1String(a.window) && button == QString::fromUtf8(a.button))
            return true;
    return false;
}

// How the menu opens a window: a picture button or a tool-menu entry.
struct Opening {
    const char* control;
    bool tool;
};

class DeadButtonsTest : public MainMenuTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(DeadButtonsTest, EveryButtonOfTheOpenedWindowsAnswers) {
    mShellKt::PrepareDatabases();
    MainMenuLinks& l = mainMenuLinks();
    l.PasswordShowInput = [](int) { return true; };
    l.AdminPasswordDialog = [] { return 0; };
    l.ClaimProtectLock = [](const QString&, const QString&) { return true; };
    l.ReleaseProtectLock = [](const QString&, const QString&) {};
    FeatureWindows::registerAll();
    loadMenu();
    const QWidgetList before = QApplication::topLevelWidgets();

    // A modal dialog a window opens on its own would stop the test: it is noted and closed.
    QStringList modals;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&modals] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modals << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    watch.start();
    const Opening& o = GetParam();
    if (o.tool)
        choose(o.control);
    else
        click(o.control);
    QApplication::processEvents();
    EXPECT_TRUE(modals.isEmpty()) << modals.join(u' ').toStdString();

    QWidgetList opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible() && !before.contains(w))
            opened << w;
    ASSERT_FALSE(opened.isEmpty()) << "nothing opened: " << menu->findChild<QLabel*>(QStringLiteral("lbStatusNote"))->text().toStdString();

    for (QWidget* w : opened) {
        const QString window = QString::fromLatin1(w->metaObject()->className());
        for (const QString& b : deadbuttons::find(w))
            EXPECT_TRUE(allowed(window, b)) << window.toStdString() << " " << b.toStdString();
    }

    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbNo; });
    for (QWidget* w : opened) {
        QPointer<QWidget> p = w;
        w->close();
        if (p && p->isVisible())
            p->hide();
    }
    QApplication::processEvents();
    watch.stop();
}

TEST(DeadButtonCheck, FindsTheShownEnabledButtonsNothingAnswers) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const auto add = [&](const char* name, QAbstractButton* b) {
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    add("dead", new QPushButton);
    QObject::connect(add("clicked", new QPushButton), &QAbstractButton::clicked, [] {});
    QObject::connect(add("released", new QToolButton), &QAbstractButton::released, [] {});
    add("hidden", new QPushButton)->hide();
    add("disabled", new QPushButton)->setEnabled(false);
    add("box", new QCheckBox);
    auto* pages = new QTabWidget;
    layout->addWidget(pages);
    pages->addTab(new QWidget, QStringLiteral("1"));
    auto* second = new QWidget;
    auto* onPage = new QPushButton(second);
    onPage->setObjectName(QStringLiteral("onPage"));
    pages->addTab(second, QStringLiteral("2"));
    auto* group = new QButtonGroup(&window);
    group->addButton(add("grouped", new QPushButton));
    QObject::connect(group, &QButtonGroup::idClicked, [](int) {});
    auto* unanswered = new QButtonGroup(&window);
    unanswered->addButton(add("inSilentGroup", new QPushButton));
    auto* withAction = static_cast<QToolButton*>(add("withAction", new QToolButton));
    withAction->setDefaultAction(new QAction(&window));
    QObject::connect(withAction->defaultAction(), &QAction::triggered, [] {});
    auto* silentAction = static_cast<QToolButton*>(add("silentAction", new QToolButton));
    silentAction->setDefaultAction(new QAction(&window));
    window.show();
    // The tool button's own link to its action does not count as an answer.
    EXPECT_EQ(deadbuttons::find(&window), QStringList({"dead", "onPage", "inSilentGroup", "silentAction"}));
}

TEST_F(MainMenuTest, AButtonAndAnEntryWhoseWindowIsMissingAreDisabledAndSayWhy) {
    FeatureWindows::registerAll();
    // The flyer screen and the template editor are built now: a registry without them
    // stands for a build without them.
    WindowRegistry::unregisterFactory(QStringLiteral("fAdvPrint"));
    WindowRegistry::unregisterFactory(QStringLiteral("fTemplateMast"));
    loadMenu();
    QToolButton* flyers = menu->button(QStringLiteral("pbChirashi"));
    EXPECT_FALSE(flyers->isEnabled());
    EXPECT_EQ(flyers->toolTip(), WindowRegistry::unavailableText(QStringLiteral("チラシ印刷")));
    QAction* templates = menu->tool(QStringLiteral("ID_Tool_TemplateModelSet"));
    EXPECT_FALSE(templates->isEnabled());
    EXPECT_EQ(templates->toolTip(), WindowRegistry::unavailableText(QStringLiteral("メールテンプレート設定")));
    // The menu's other buttons are all answered.
    EXPECT_EQ(deadbuttons::find(menu), QStringList());
}

const Opening kOpenings[] = {
    {"pbEstMast", false},       {"pbSerch", false},         {"pbPrint", false},
    {"pbCustMast", false},      {"pbCustList", false},      {"pbSchedul", false},
    {"pbAgent", false},         {"pbHPupld", false},        {"pbDataMainte", false},    {"pbChirashi", false},
    {"pbDataAnalysis", false},  {"pbStepMail", false},      {"pbTouMast", false},
    {"pbKeltoMailer", false},   {"ID_Tool_MailSet", true},
    {"ID_Tool_EnvironmentSet", true}, {"ID_Tool_LogDisp", true}, {"ID_Tool_Evaluation", true},
    {"ID_Tool_Management", true},
};

INSTANTIATE_TEST_SUITE_P(MainMenu, DeadButtonsTest, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& i) { return std::string(i.param.control); });

} // namespace
