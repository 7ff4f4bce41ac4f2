/*
 * Builds a small tool window whose buttons set the drawing tool, colours and font of one
 * AnnotationLayer. The layer holds these settings and the bar asks it for them each time, so only
 * the checked button repeats a state and must be kept in step. The layer must exist before the
 * bar, whose constructor already reads the layer's tool.
 */
#include "platform/image/EditBar.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QToolButton>

#include "platform/image/AnnotationLayer.h"

EditBar::EditBar(AnnotationLayer* layer, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_layer(layer),
      m_tools(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("EditBar"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    const std::pair<int, const char*> tools[] = {
        {AnnotationLayer::ToolSelect, "選択"},   {AnnotationLayer::ToolText, "文字"},
        {AnnotationLayer::ToolLine, "直線"},     {AnnotationLayer::ToolRectangle, "四角"},
        {AnnotationLayer::ToolEllipse, "楕円"},  {AnnotationLayer::ToolFreehand, "手書き"},
        {AnnotationLayer::ToolStamp, "スタンプ"},
    };
    int i = 0;
    for (const auto& [code, text] : tools) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("tool(%1)").arg(code));
        b->setText(QString::fromUtf8(text));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The tool code serves as the button's id, so idClicked hands it straight to setTool().
        // The group is exclusive by default, which keeps one tool checked at a time.
        m_tools->addButton(b, code);
        grid->addWidget(b, i / 2, i % 2);
        ++i;
    }
    // Captures i by reference to carry on the two-column count: after seven tools, the first
    // action has i = 7 and lands in row 3, column 1, beside the stamp.
    auto addAction = [&](const QString& name, const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        grid->addWidget(b, i / 2, i % 2);
        ++i;
    };
    addAction(QStringLiteral("pbForeColor"), QStringLiteral("線の色"), [this] { chooseColour(true); });
    addAction(QStringLiteral("pbBackColor"), QStringLiteral("背景色"), [this] { chooseColour(false); });
    addAction(QStringLiteral("pbFont"), QStringLiteral("フォント"), [this] { chooseFont(); });
    connect(m_tools, &QButtonGroup::idClicked, this, [this](int id) { m_layer->setTool(id); });
    // Checks the button of the tool the layer already has.
    chooseTool(m_layer->tool());
}

int EditBar::chosenTool() const { return m_layer->tool(); }

void EditBar::chooseTool(int tool) {
    // setChecked() does not emit idClicked, so the layer has to be told separately below. A code
    // without a button changes no check mark but still reaches the layer.
    if (QAbstractButton* b = m_tools->button(tool))
        b->setChecked(true);
    m_layer->setTool(tool);
}

QAbstractButton* EditBar::toolButton(int tool) const { return m_tools->button(tool); }

void EditBar::chooseColour(bool fore) {
    const QColor c = QColorDialog::getColor(fore ? m_layer->foreColor() : m_layer->backColor(), this);
    // A cancelled dialog returns an invalid colour, and the old one stays.
    if (!c.isValid())
        return;
    if (fore)
        m_layer->setForeColor(c);
    else
        m_layer->setBackColor(c);
}

void EditBar::chooseFont() {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, m_layer->textFont(), this);
    // On cancel getFont() still returns a font, so ok decides, not the result.
    if (ok)
        m_layer->setTextFont(f);
}
