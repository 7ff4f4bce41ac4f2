#include "exchange/csvsettings/fCsvOutSet.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "print/listscreen/IEstPrnt.h"
#include "ui/WindowRegistry.h"

void fCsvOutSet::registerWindow() {
    WindowRegistry::registerFactory<fCsvOutSetRequest>(
        [](const FeatureRequest& from, const fCsvOutSetRequest& r) -> QWidget* { return open(from, r); });
}

fCsvOutSet* fCsvOutSet::open(const FeatureRequest& from, const fCsvOutSetRequest& request) {
    auto* w = new fCsvOutSet();
    w->apply(request, from.menu);
    w->show();
    return w;
}

fCsvOutSet::fCsvOutSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fCsvOutSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("CSV出力設定"));
    setWindowModality(Qt::ApplicationModal);
    resize(460, 130);
    auto* caption = new QLabel(QStringLiteral("テーブル："), this);
    caption->setGeometry(12, 14, 80, 22);
    m_table = new QLabel(this);
    m_table->setObjectName(QStringLiteral("lblTableName"));
    m_table->setGeometry(96, 14, 350, 22);
    auto* fileCaption = new QLabel(QStringLiteral("設定ファイル："), this);
    fileCaption->setGeometry(12, 48, 84, 22);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txtFileName"));
    m_file->setGeometry(96, 46, 350, 26);
    auto* back = new QPushButton(QStringLiteral("戻る"), this);
    back->setObjectName(QStringLiteral("pbBack"));
    back->setGeometry(346, 90, 100, 28);
    connect(back, &QPushButton::clicked, this, &fCsvOutSet::pbBack_Click);
}

void fCsvOutSet::apply(const fCsvOutSetRequest& request, QWidget* caller) {
    m_request = request;
    m_caller = caller;
    m_table->setText(request.TableName);
    m_file->setText(request.PreSetFileName);
    if (m_caller)
        m_caller->setEnabled(false);
}

QString fCsvOutSet::FileName() const { return m_file->text(); }

void fCsvOutSet::pbBack_Click() {
    m_back = true;
    close();
}

void fCsvOutSet::closeEvent(QCloseEvent* e) {
    if (IEstPrnt* screen = IEstPrnt::loaded()) {
        screen->setOutPutCSVFileName(m_back ? m_file->text() : QString());
        if (m_caller)
            m_caller->setEnabled(true);
        screen->RefreshCSVSet(m_request.TableName);
    } else if (m_caller) {
        m_caller->setEnabled(true);
    }
    e->accept();
}
