// The environment window of a new office: the line editor opened a second time and
// left with Esc keeps what the first opening confirmed; the settings tree walked with
// the arrow keys keeps the focus and changes no setting, while a click or Enter on a
// node takes the focus into its page.
#include "firstday/FirstDayFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>

namespace {

// Every value a user can change in the window, control by control.
QStringList valuesOf(const QWidget& window) {
    QStringList values;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isCheckable())
            values << b->objectName() + u'=' + (b->isChecked() ? u'1' : u'0');
    for (const QLineEdit* e : window.findChildren<QLineEdit*>())
        values << e->objectName() + u'=' + e->text();
    for (const QComboBox* c : window.findChildren<QComboBox*>())
        values << c->objectName() + u'=' + QString::number(c->currentIndex());
    for (const QAbstractSpinBox* s : window.findChildren<QAbstractSpinBox*>())
        values << s->objectName() + u'=' + s->text();
    values.sort();
    return values;
}

// The entries of after that before does not hold.
QString changed(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (const QString& v : after)
        if (!before.contains(v))
            out << v;
    return out.join(u", ");
}

QString keyOf(const fInfoWinEx& env, const QTreeWidgetItem* node) {
    for (const char* key : {"System_General_1", "System_General_2", "System_General_3", "System_General_4",
                            "System_General_4_2", "System_General_5", "System_General_Disp", "System_General_6",
                            "System_Message", "System_TaskTray", "System_Company", "Syumoku_K", "Syumoku_Z", "Syumoku_0",
                            "Syumoku_1", "Syumoku_2", "Tokusyoku_K", "Tokusyoku_Z", "Tokusyoku_P", "Estate_Rail",
                            "Custmer_Tokusyoku", "Estate_Syubetu", "Estate_Syumoku", "Estate_Tokusyoku", "System_Root",
                            "Estate_Root", "Custmer_Root"})
        if (env.node(QString::fromLatin1(key)) == node)
            return QString::fromLatin1(key);
    return QStringLiteral("?");
}

std::string focusName() {
    const QWidget* f = QApplication::focusWidget();
    return f ? f->objectName().toStdString() + " (" + f->metaObject()->className() + ")" : "none";
}

// The focus on control or inside it (a list's viewport).
bool focusIsOn(const QWidget* control) {
    const QWidget* f = QApplication::focusWidget();
    return control != nullptr && f != nullptr && (f == control || control->isAncestorOf(f));
}

TEST_F(FirstDay, EscOnTheSecondOpeningOfTheLineEditorKeepsTheLinesOfTheFirst) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fInfoWinEx> env;
    ASSERT_NO_FATAL_FAILURE(openTheEnvironmentWindowOnItsLines(env));
    ASSERT_NO_FATAL_FAILURE(addLineInTheLineEditor(env, QStringLiteral("東西線"), {QStringLiteral("大手町")}));

    // Opened again, nothing changed, Esc does nothing and Cancel closes: no question, and
    // the line stays.
    boxes.clear();
    QStringList shownLines;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<fEstRailEx*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the line and station editor did not open again";
            return;
        }
        FlexGrid* lines = form->lineGrid();
        for (int r = 1; r < lines->Rows(); ++r)
            shownLines << lines->TextMatrix(r, 1);
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
        if (!form->isVisible()) {
            ADD_FAILURE() << "Esc closed the editor";
            return;
        }
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("pbCancel")), Qt::LeftButton);
        if (form->isVisible()) {
            ADD_FAILURE() << "Cancel did not close the editor";
            form->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
        }
    });
    env->findChild<QPushButton*>(QStringLiteral("pbRailChg"))->click();
    EXPECT_EQ(shownLines, QStringList{QStringLiteral("東西線")});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();

    ASSERT_NO_FATAL_FAILURE(confirmTheEnvironmentWindow(env));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 沿線マスタ")), QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("SELECT 沿線名 FROM 沿線マスタ")), QStringLiteral("東西線"));
    EXPECT_EQ(one(QStringLiteral("SELECT 駅名 FROM 駅名マスタ WHERE 沿線番号=(SELECT 沿線番号 FROM 沿線マスタ)")),
              QStringLiteral("大手町"));
}

TEST_F(FirstDay, TheArrowKeysWalkTheEnvironmentTreeAClickShowsAPageAndEnterGoesIntoIt) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const auto password = whenModal<dPassInp>([](dPassInp* d) { d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); });
    menu->findChild<QAction*>(QStringLiteral("ID_Tool_EnvironmentSet"))->trigger();
    const auto opened = TestWindows::topLevel<fInfoWinEx>();
    ASSERT_EQ(opened.size(), 1) << "the environment window did not open: " << boxes.join(u'/').toStdString();
    QPointer<fInfoWinEx> env = opened.front().data();
    QApplication::setActiveWindow(env);
    QTreeWidget* tree = env->tree();
    tree->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(keyOf(*env, tree->currentItem()), QStringLiteral("System_General_1"));
    const QStringList before = valuesOf(*env);

    // Down from the first node to the last: every page shown in turn, the focus in the
    // tree all the way, no value changed.
    QStringList walked;
    for (int i = 0; i < 40; ++i) {
        QTreeWidgetItem* was = tree->currentItem();
        QTest::keyClick(tree, Qt::Key_Down);
        if (tree->currentItem() == was)
            break;
        walked << keyOf(*env, tree->currentItem());
        EXPECT_EQ(QApplication::focusWidget(), tree) << "after " << walked.constLast().toStdString() << ": " << focusName();
    }
    EXPECT_EQ(walked, (QStringList{u"System_General_2"_qs, u"System_General_3"_qs, u"System_General_4"_qs,
                                   u"System_General_4_2"_qs, u"System_General_5"_qs, u"System_General_Disp"_qs,
                                   u"System_General_6"_qs, u"System_Message"_qs, u"System_TaskTray"_qs,
                                   u"System_Company"_qs, u"Syumoku_K"_qs, u"Syumoku_Z"_qs, u"Syumoku_0"_qs,
                                   u"Syumoku_1"_qs, u"Syumoku_2"_qs, u"Tokusyoku_K"_qs, u"Tokusyoku_Z"_qs,
                                   u"Tokusyoku_P"_qs, u"Estate_Rail"_qs, u"Custmer_Tokusyoku"_qs}));
    EXPECT_EQ(env->currentPage(), 11);
    EXPECT_EQ(changed(before, valuesOf(*env)), QString());

    // Enter on the node reached takes the focus into its page.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(focusIsOn(env->findChild<QWidget*>(QStringLiteral("vfCustmerList")))) << focusName();

    // A click on a node shows its page and leaves the focus (and the arrow keys) on the
    // tree; Enter then takes it into the control the page names. The same after a click on
    // the node shown after the keys.
    const struct {
        const char* node;
        const char* control;
        int page;
    } clicks[] = {
        {"System_General_3", "txDeadLine", 8},     {"System_General_4", "txtKakunin", 9},
        {"System_General_5", "chkAllDisp", 12},    {"System_General_Disp", "chkZeroNotation(0)", 14},
        {"System_General_6", "chkAutocompBukken", 13}, {"System_TaskTray", "chkResident", 2},
        {"System_Company", "txCompany", 3},        {"Estate_Rail", "txEnsenNm", 7},
        {"Syumoku_1", "vfSyumokuList", 5},         {"Tokusyoku_P", "vfTokusyokuList", 6},
        {"Syumoku_Z", "TxSyubetu1(2)", 10},        {"Custmer_Tokusyoku", "vfCustmerList", 11},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.node);
        tree->setFocus(Qt::TabFocusReason);
        pressItem(tree, env->node(QString::fromLatin1(c.node)));
        EXPECT_EQ(env->currentPage(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), tree) << focusName();
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_TRUE(focusIsOn(env->findChild<QWidget*>(QString::fromLatin1(c.control)))) << focusName();
    }
    pressItem(tree, env->node(QStringLiteral("System_General_3")));
    tree->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(keyOf(*env, tree->currentItem()), QStringLiteral("System_General_4"));
    EXPECT_EQ(QApplication::focusWidget(), tree) << focusName();
    pressItem(tree, tree->currentItem());
    EXPECT_EQ(QApplication::focusWidget(), tree) << focusName();
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(focusIsOn(env->findChild<QWidget*>(QStringLiteral("txtKakunin")))) << focusName();

    env->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    QApplication::processEvents();
    delete env.data();
}

} // namespace
