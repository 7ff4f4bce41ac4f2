// fStpCustSet: the customer lookup below the name and code boxes.

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "platform/controls/ViewButtons.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "stepmail/custset/fStpCustSet.h"
#include "ui/Twips.h"
#include "platform/controls/InputText.h"

void fStpCustSet::buildLookup() {
    lvwCustomer = new QTreeWidget(this);
    lvwCustomer->setObjectName(QStringLiteral("lvwCustomer"));
    ViewButtons::setListView(lvwCustomer);
    lvwCustomer->setHeaderHidden(true);
    lvwCustomer->setColumnCount(3);
    lvwCustomer->setRootIsDecorated(false);
    lvwCustomer->hide();
    lvwCustomer->installEventFilter(this);
    InputText::followFocus(lvwCustomer, {}, [this] { lvwCustomer->hide(); });
    connect(lvwCustomer, &QTreeWidget::itemDoubleClicked, this, [this] { pickCustomer(); });
    const auto wire = [this](VbTextBox* box, bool byName) {
        connect(box, &VbTextBox::Change, this, [this, box, byName] {
            PlaceBelowControl(lvwCustomer, txtCustomerName);
            if (m_suppress)
                return;
            if (Listup_CustomerList(byName, box->text())) {
                m_lookupOwner = box;
                lvwCustomer->show();
                lvwCustomer->raise();
            } else {
                lvwCustomer->hide();
            }
        });
        connect(box, &VbTextBox::KeyDown, this, [this, box, byName](int& key, int&) {
            if (key == 27) {
                lvwCustomer->hide();
            } else if (key == 40) {
                PlaceBelowControl(lvwCustomer, txtCustomerName);
                if (m_suppress)
                    return;
                Listup_CustomerList(byName, box->text());
                m_lookupOwner = box;
                lvwCustomer->show();
                lvwCustomer->raise();
                lvwCustomer->setFocus();
                if (lvwCustomer->topLevelItemCount() > 0)
                    lvwCustomer->setCurrentItem(lvwCustomer->topLevelItem(0));
            }
        });
        // An apostrophe cannot be typed (a pasted one is searched for as it is).
        connect(box, &VbTextBox::KeyPress, this, [box](int& key) {
            if ((key == '\'' && !box->pasting()) || key == 13)
                key = 0;
        });
        connect(box, &VbTextBox::LostFocus, this, [this] {
            if (QApplication::focusWidget() != lvwCustomer)
                lvwCustomer->hide();
        });
    };
    wire(txtCustomerName, true);
    wire(txtCustomerCode, false);
    connect(txtCustomerNo, &VbTextBox::KeyPress, this, [](int& key) {
        if (key == 13 || (key >= 32 && (key < '0' || key > '9')))
            key = 0;
    });
}

bool fStpCustSet::Listup_CustomerList(bool byName, const QString& text) {
    lvwCustomer->clear();
    lvwCustomer->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(), QString()}));
    ldb::Database db;
    bool found = false;
    try {
        mShellKt::OpenMainDatabase(db);
        for (const QStringList& row : CustSetData::LookupCustomers(db, byName, text, found))
            lvwCustomer->addTopLevelItem(new QTreeWidgetItem(row));
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("Listup_CustomerList"), e.number(), e.description(), e.source());
        if (e.number() != 3050)
            showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = this});
        found = false;
    }
    mShellKt::CloseObjects(db);
    return found;
}

void fStpCustSet::PlaceBelowControl(QWidget* control, QWidget* anchor) {
    const QPoint at = anchor->mapTo(this, QPoint(0, anchor->height()));
    const int codeRight = txtCustomerCode->mapTo(this, QPoint(txtCustomerCode->width(), 0)).x();
    control->setGeometry(at.x(), at.y(), codeRight - at.x() + 150 / TwipsPerPixel, 1800 / TwipsPerPixel);
    auto* tree = static_cast<QTreeWidget*>(control);
    const int nameWidth = txtCustomerCode->mapTo(this, QPoint(0, 0)).x() - at.x() - 2;
    tree->setColumnWidth(0, qMax(20, nameWidth));
    tree->setColumnWidth(1, qMax(20, txtCustomerCode->width() - 2));
    tree->setColumnWidth(2, 0);
}

void fStpCustSet::pickCustomer() {
    QTreeWidgetItem* item = lvwCustomer->currentItem();
    if (item == nullptr)
        return;
    m_suppress = true;
    txtCustomerName->setText(item->text(0));
    txtCustomerCode->setText(item->text(1));
    txtCustomerNo->setText(item->text(2));
    txtCustomerNo->setCursorPosition(int(txtCustomerNo->text().size()));
    txtCustomerNo->setFocus();
    lvwCustomer->hide();
    m_suppress = false;
}

bool fStpCustSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwCustomer && m_lookupOwner) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool first = lvwCustomer->currentItem() == lvwCustomer->topLevelItem(0);
            if (key == Qt::Key_Escape || (key == Qt::Key_Up && first)) {
                lvwCustomer->hide();
                m_lookupOwner->setFocus();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                pickCustomer();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
