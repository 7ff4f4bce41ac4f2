#include "core/dialogs/dFontSet.h"

#include "core/os/mWin32Api.h"
#include "platform/dialogs/MessageService.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

dFontSet& dFontSet::instance() {
    static QPointer<dFontSet> s_instance;
    if (!s_instance)
        s_instance = new dFontSet();
    return *s_instance;
}

dFontSet::dFontSet() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dFontSet"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    setModal(true);
    resize(360, 400);

    auto* label = new QLabel(QStringLiteral("使用するフォントを選択してください"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QString()});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(false);

    auto* frame = new QGroupBox(QStringLiteral("サンプル"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_sample = new QLabel(QStringLiteral("亜あぁアァＡａ１２３"), frame);
    m_sample->setObjectName(QStringLiteral("labSample"));
    m_sample->setMinimumHeight(40);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_sample);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { showSample(); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { showSample(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        const QString chosen = selectedFont();
        if (!chosen.isEmpty())
            m_fontName = chosen;
        m_result = 0;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString dFontSet::selectedFont() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

void dFontSet::showSample() {
    const QString name = selectedFont();
    if (name.isEmpty())
        return;
    QFont f = m_sample->font();
    f.setFamily(name);
    m_sample->setFont(f);
}

void dFontSet::loadList() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_list->setColumnWidth(0, qMax(10, m_list->width() - 22));

    m_list->clear();
    m_ok->setEnabled(true);
    QStringList fonts = mWin32Api::FontList();
    fonts.removeDuplicates();
    fonts.sort(Qt::CaseInsensitive);
    for (const QString& f : fonts)
        new QTreeWidgetItem(m_list, {f});

    QTreeWidgetItem* pick = nullptr;
    for (const QString& wanted : {m_fontName, m_defaultFontName}) {
        const auto found = m_list->findItems(wanted, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (!wanted.isEmpty() && !found.isEmpty()) {
            pick = found.first();
            break;
        }
    }
    if (!pick && m_list->topLevelItemCount() > 0)
        pick = m_list->topLevelItem(0);
    QGuiApplication::restoreOverrideCursor();

    if (pick) {
        m_list->setCurrentItem(pick);
        pick->setSelected(true);
        m_list->scrollToItem(pick);
        showSample();
    } else {
        MsgBox::show(QStringLiteral("選択可能なフォントが見つかりません"), MsgBox::vbOKOnly, {}, this);
        m_ok->setEnabled(false);
    }
}

qint16 dFontSet::OpenDlg(QString& fontName, const QString& defaultFontName) {
    m_fontName = fontName;
    m_defaultFontName = defaultFontName;
    m_result = -1;
    loadList();
    exec();
    if (m_result == 0)
        fontName = m_fontName;
    return m_result;
}
