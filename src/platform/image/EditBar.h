#pragma once
// The tool window of the annotation layer: the drawing tools (the stamp is tool 18),
// the drawing and background colours and the text font. Its position is kept inside
// the screen's work area by the caller; the window has no close button of its own,
// the editor that opened it hides it.

#include <QHash>
#include <QWidget>

class AnnotationLayer;
class QAbstractButton;
class QButtonGroup;

class EditBar : public QWidget {
    Q_OBJECT
public:
    EditBar(AnnotationLayer* layer, QWidget* parent);

    AnnotationLayer* layer() const { return m_layer; }
    // The tool chosen on the bar (the layer's tool).
    int chosenTool() const;
    // Chooses a tool as a click on its button does.
    void chooseTool(int tool);
    QAbstractButton* toolButton(int tool) const;

private:
    void chooseColour(bool fore);
    void chooseFont();

    AnnotationLayer* m_layer;
    QButtonGroup* m_tools;
};
