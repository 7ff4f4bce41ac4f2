#include "webui/appearance/fHpMobileTag.h"

#include "core/os/ProcessFiles.h"
#include <QWindow>
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/input/cRichTextSet.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "webui/HpWindowRequests.h"
#include "ui/pageview/PageViews.h"
#include "webui/tags/cTagSupport.h"

namespace {

const QString kLookup = QStringLiteral("SELECT * FROM HP追加タグマスタ WHERE 画面タイプ=? AND 配置位置=? AND モード=1");

QString previewPath(int pageType) {
    return AppFolder() + QStringLiteral("Html/PhHtml/") + (pageType == 2 ? QStringLiteral("syousai/0/") : QString())
           + ProcessFiles::tag() + QStringLiteral(".html");
}

// A WARN line under the source tag with the error's number and description.
void warn(const std::exception& e, const QString& source) {
    const auto [number, description] = errorInfo(e);
    if (number == 0)  // not one of ours: its text follows the tag
        Logger().WarnOut(source + u' ' + description);
    else
        Logger().WarnOut(source, number, description, errorSource(e).isEmpty() ? source : errorSource(e));
}

} // namespace

void fHpMobileTag::registerWindow() {
    WindowRegistry::registerFactory<fHpMobileTagRequest>([](const FeatureRequest& from, const fHpMobileTagRequest&) -> QWidget* {
        auto* w = new fHpMobileTag(from.menu);
        // owned by the settings window: it stays above its owner, which is disabled while it
        // is open and must not be raised over it (a Qt child would take that disabled state)
        if (from.menu != nullptr) {
            w->winId();
            if (QWindow* owner = from.menu->window()->windowHandle())
                w->windowHandle()->setTransientParent(owner);
        }
        w->show();
        return w;
    });
}

fHpMobileTag::fHpMobileTag(QWidget* owner) : QWidget(nullptr, Qt::Window), m_owner(owner) {
    setObjectName(QStringLiteral("fHpMobileTag"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("携帯用挿入タグ"));
    WindowFrame::setLeastOuterSize(this, leastOuterSize().width(), leastOuterSize().height());
    resize(700, 500);
    auto* rows = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* type = new QComboBox(this);
    type->setObjectName(QStringLiteral("cmbType"));
    type->addItems({QStringLiteral("物件一覧"), QStringLiteral("沿線別一覧・駅別一覧"), QStringLiteral("物件詳細")});
    auto* frame = new QGroupBox(QStringLiteral("配置位置"), this);
    frame->setObjectName(QStringLiteral("frmAddTagPosition"));
    auto* frameRow = new QHBoxLayout(frame);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(i == 0 ? QStringLiteral("上") : QStringLiteral("下"), frame);
        option->setObjectName(QStringLiteral("OpAddTagPosition(%1)").arg(i));
        frameRow->addWidget(option);
    }
    top->addWidget(new QLabel(QStringLiteral("タグを挿入するページ"), this));
    top->addWidget(type);
    top->addWidget(frame);
    auto* support = new QGroupBox(this);
    support->setObjectName(QStringLiteral("frmSupport"));
    auto* supportRow = new QHBoxLayout(support);
    for (int i : {8, 9, 10}) {
        auto* b = new QPushButton(support);
        b->setObjectName(QStringLiteral("pbAction(%1)").arg(i));
        cTagSupport::SetUpButton(b, i);  // colour, marquee, line break
        supportRow->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cTagSupport::TagInsert(i, findChild<QTextEdit*>(QStringLiteral("rtbAddTag")), this); });
    }
    top->addWidget(support);
    rows->addLayout(top);
    // The box and the preview share the window's height in the two panes of a splitter.
    auto* panes = new QSplitter(Qt::Vertical, this);
    panes->setObjectName(QStringLiteral("splPanes"));
    panes->setChildrenCollapsible(false);
    auto* tagPane = new QWidget(panes);
    auto* tagRows = new QVBoxLayout(tagPane);
    tagRows->setContentsMargins(0, 0, 0, 0);
    auto* box = new QTextEdit(tagPane);
    box->setObjectName(QStringLiteral("rtbAddTag"));
    box->setAcceptRichText(false);
    auto* tagHeader = new QLabel(QStringLiteral("追加タグ"), tagPane);
    tagHeader->setObjectName(QStringLiteral("pnlTagHeader"));
    tagRows->addWidget(tagHeader);
    tagRows->addWidget(box);
    auto* previewPane = new QWidget(panes);
    auto* previewRows = new QVBoxLayout(previewPane);
    previewRows->setContentsMargins(0, 0, 0, 0);
    auto* previewHeader = new QLabel(QStringLiteral("プレビュー"), previewPane);
    previewHeader->setObjectName(QStringLiteral("pnlPreView"));
    previewRows->addWidget(previewHeader);
    m_view = PreviewViews::makeDefaultPageView({.source = QStringLiteral("fHpMobileTag")});
    m_view->setSilent(true);
    m_view->widget()->setParent(previewPane);
    m_view->widget()->setObjectName(QStringLiteral("wbrPreview"));
    previewRows->addWidget(m_view->widget());
    panes->addWidget(tagPane);
    panes->addWidget(previewPane);
    rows->addWidget(panes, 1);
    auto* bottom = new QHBoxLayout;
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        bottom->addWidget(b);
        return b;
    };
    QPushButton* refresh = button(QStringLiteral("pbRefresh"), QStringLiteral(" 更新"));
    QPushButton* key = button(QStringLiteral("pbConstKey"), QStringLiteral(" 固定キー"));
    bottom->addStretch();
    QPushButton* ok = button(QStringLiteral("pbOK"), QStringLiteral(" 保存"));
    QPushButton* can = button(QStringLiteral("pbCan"), QStringLiteral("閉じる"));
    // 閉じる 150 twips from the right edge, 保存 150 twips left of it.
    bottom->setSpacing(150 / TwipsPerPixel);
    rows->setContentsMargins(rows->contentsMargins().left(), rows->contentsMargins().top(), 150 / TwipsPerPixel,
                             rows->contentsMargins().bottom());
    rows->addLayout(bottom);

    cRichTextSet().SetRichTextBox(box);
    connect(box, &QTextEdit::textChanged, this, [this, box] {
        cFixedKey::HighlightFixedKey(box);
        findChild<QWidget*>(QStringLiteral("pbRefresh"))->setProperty("Tag", QStringLiteral("1"));
    });
    connect(refresh, &QPushButton::clicked, this, &fHpMobileTag::pbRefresh_Click);
    connect(key, &QPushButton::clicked, this, [this] { IFixedKeyMast::SubLoad(this, m_pageType == 2 ? 7 : 8); });
    connect(ok, &QPushButton::clicked, this, &fHpMobileTag::pbOK_Click);
    connect(can, &QPushButton::clicked, this, &QWidget::close);
    connect(type, &QComboBox::currentIndexChanged, this, [this](int index) { switchTo(index, m_position, true); });
    for (int i = 0; i < 2; ++i)
        connect(findChild<QRadioButton*>(QStringLiteral("OpAddTagPosition(%1)").arg(i)), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                switchTo(m_pageType, i, false);
        });

    m_guard = true;
    type->setCurrentIndex(0);
    findChild<QRadioButton*>(QStringLiteral("OpAddTagPosition(0)"))->setChecked(true);
    LoadAddTagPage(0, 0);
    m_guard = false;
}

// At least 10500 x 7500 twips, frame included.
QSize fHpMobileTag::leastOuterSize() { return {10500 / TwipsPerPixel, 7500 / TwipsPerPixel}; }

void fHpMobileTag::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WindowFrame::setLeastOuterSize(this, leastOuterSize().width(), leastOuterSize().height());
}

void fHpMobileTag::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        WindowFrame::setLeastOuterSize(this, leastOuterSize().width(), leastOuterSize().height());
}

bool fHpMobileTag::changed() const { return findChild<QWidget*>(QStringLiteral("pbRefresh"))->property("Tag").toString() == u"1"; }

int fHpMobileTag::currentPosition() const { return findChild<QRadioButton*>(QStringLiteral("OpAddTagPosition(0)"))->isChecked() ? 0 : 1; }

void fHpMobileTag::switchTo(int pageType, int position, bool typeChanged) {
    if (m_guard)
        return;
    if (changed() && ConfirmAddTagChange() == MsgBox::vbNo) {
        m_guard = true;
        if (typeChanged)
            findChild<QComboBox*>(QStringLiteral("cmbType"))->setCurrentIndex(m_pageType);
        else
            findChild<QRadioButton*>(QStringLiteral("OpAddTagPosition(%1)").arg(m_position))->setChecked(true);
        m_guard = false;
        return;
    }
    m_pageType = pageType;
    m_position = position;
    LoadAddTagPage(pageType, position);
}

int fHpMobileTag::ConfirmAddTagChange() {
    return MsgBox::show(QStringLiteral("挿入タグの設定が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。\r\n変更を保存するには「保存」ボタンをクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this);
}

void fHpMobileTag::LoadAddTagPage(int pageType, int position) {
    m_template = QStringLiteral("<html>\r\n<head>\r\n</head>\r\n<body>\r\n<div align=\"left\">[[ %AddTag% ]]</div>\r\n</body>\r\n</html>");
    try {
        AddTagRead(pageType, position);
    } catch (const std::exception& e) {
        // The box must not keep the text of another page.
        auto* box = findChild<QTextEdit*>(QStringLiteral("rtbAddTag"));
        box->clear();
        findChild<QWidget*>(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());
        showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
    }
    pbRefresh_Click();
    // An open fixed-key window offers the keys of this page: property keys on 物件詳細.
    IFixedKeyMast::SwitchList(pageType == 2 ? 7 : 8);
}

void fHpMobileTag::AddTagRead(int pageType, int position) {
    try {
        QString text;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset rs = db.openRecordset(kLookup, ldb::RecordsetKind::Snapshot, 0, {pageType, position});
            if (!rs.eof())
                text = rs[u"追加テキスト"].text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            rs.close();
        }
        findChild<QTextEdit*>(QStringLiteral("rtbAddTag"))->setPlainText(text);
        findChild<QWidget*>(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());
    } catch (const std::exception& e) {
        warn(e, QStringLiteral("AddTagRead"));
        throw;
    }
}

void fHpMobileTag::AddTagWrite(int pageType, int position) {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The lookup, the new number and the insert under one write lock, so that two
        // users saving the same page make one row.
        ldb::Transaction tx(db);
        ldb::Recordset rs = db.openRecordset(kLookup, ldb::RecordsetKind::Dynaset, 0, {pageType, position});
        if (rs.eof()) {
            ldb::Recordset top = db.openRecordset(QStringLiteral("SELECT MAX(番号) AS 最大番号 FROM HP追加タグマスタ"), ldb::RecordsetKind::Snapshot);
            const qint64 next = (top.eof() ? 0 : top[u"最大番号"].toLong(0)) + 1;
            top.close();
            rs.addNew();
            rs[u"番号"] = next;
        } else {
            rs.edit();
        }
        rs[u"画面タイプ"] = pageType;
        rs[u"会員タイプ"] = -1;
        rs[u"物件タイプ"] = -1;
        rs[u"追加テキスト"] = findChild<QTextEdit*>(QStringLiteral("rtbAddTag"))->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        rs[u"配置位置"] = position;
        rs[u"モード"] = 1;
        rs.update();
        rs.close();
        tx.commit();
        findChild<QWidget*>(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());
    } catch (const std::exception& e) {
        warn(e, QStringLiteral("AddTagWrite"));
        throw;
    }
}

void fHpMobileTag::pbOK_Click() {
    try {
        AddTagWrite(m_pageType, currentPosition());
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
    }
}

void fHpMobileTag::pbRefresh_Click() {
    const QString path = previewPath(m_pageType);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QString text = m_template;
    text.replace(QStringLiteral("[[ %AddTag% ]]"),
                 findChild<QTextEdit*>(QStringLiteral("rtbAddTag"))->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    cFixedKey keys;
    mFixedKey::SetFixedKeyValues(keys, true, true);
    keys.setHtmlMode(true);
    text = keys.ReplaceKey(text, -1, false);
    SafeFile::writeUnsynced(path, TextCodec::toCp932(text), QStringLiteral("pbRefresh"));
    m_view->navigate(AppEnv::nativePath(path));
}

void fHpMobileTag::FixedKeySelect(const QString& keyText) {
    auto* box = findChild<QTextEdit*>(QStringLiteral("rtbAddTag"));
    QTextCursor cursor = box->textCursor();
    cursor.insertText(keyText);
    box->setTextCursor(cursor);
}

void fHpMobileTag::closeEvent(QCloseEvent* event) {
    IFixedKeyMast::unloadLoaded();
    for (int pageType : {0, 2})
        QFile::remove(previewPath(pageType));
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->show();
    }
    event->accept();
}
