#include "ui/ChoiceView.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <memory>

namespace {

// The branch column of the classic style, everything else in the program's style.
class TreeLinesStyle : public QProxyStyle {
public:
    TreeLinesStyle() : m_lines(QStyleFactory::create(QStringLiteral("Windows"))) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorBranch && m_lines)
            m_lines->drawPrimitive(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    std::unique_ptr<QStyle> m_lines;
};

} // namespace

void ChoiceTree::drawTreeLines() {
    if (dynamic_cast<TreeLinesStyle*>(style()) != nullptr)
        return;
    auto* lines = new TreeLinesStyle;
    lines->setParent(this);
    setRootIsDecorated(true);
    setStyle(lines);
}
