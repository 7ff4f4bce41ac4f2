#pragma once
// A label whose size hints are Qt's own, but labels whose hints would be computed from the
// same inputs (plain text, font, frame, margins, indent, alignment, minimum size, style)
// share one computation over the windows of the run: Qt shapes every label's text anew in
// each window, and the windows repeat the same captions.
//
// The label keeps its answer exactly as long as QLabel keeps its own: until the text,
// alignment, indent, margin, buddy, word wrap or text format changes, the font, style or
// contents margins change, or the size policy differs from the one of the last answer.
// Labels showing rich text, a picture, a movie or nothing, wrapping words, selectable
// text, a style sheet or a style other than Fusion/Windows, or a mnemonic without a
// buddy, ask QLabel; a label once asking QLabel keeps asking it until QLabel is known to
// have dropped its hints (a new text, font, style or contents margins).
//
// QLabel's setters are not virtual: setIndent, setWordWrap and setBuddy called again with
// the value they already have make QLabel compute anew. Through a VbLabel these are seen;
// straight on the QLabel part they are not, which only matters where the minimum size
// changed since the last answer (QLabel keeps a hint taken before such a change).

#include <QLabel>

class VbLabel : public QLabel {
    Q_OBJECT
public:
    explicit VbLabel(QWidget* parent = nullptr);
    explicit VbLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Qt's setters; these also drop the kept answer where QLabel drops its hints.
    void setIndent(int indent);
    void setWordWrap(bool on);
    void setBuddy(QWidget* buddy);

    // Whether labels share hint computations (on by default; off: each asks QLabel).
    static void setSharedSizeHints(bool on);
    static bool sharedSizeHints();

protected:
    void changeEvent(QEvent* e) override;

private:
    bool answerKept(bool minimum) const;
    bool inputsChanged() const;
    void takeInputs() const;
    bool shareable() const;
    void computeHints() const;

    // Asking QLabel itself: from its first answer on that is not shareable until QLabel
    // is known to have dropped its hints.
    mutable bool m_askQt = false;
    // The answer as QLabel would hold it, and whether QLabel would still hold it.
    mutable bool m_valid = false;
    mutable QSize m_sizeHint, m_minimumSizeHint;
    mutable QSizePolicy m_policy;
    // Whether QLabel itself holds hints it computed for this label, and for which policy.
    mutable bool m_qtHolds = false;
    mutable QSizePolicy m_qtPolicy;
    // Seen since the last answer: an event after which QLabel computes anew.
    mutable bool m_dropped = false;
    // The inputs whose change goes with QLabel computing anew, as at the last answer.
    mutable QString m_text;
    mutable int m_alignment = 0;
    mutable int m_indent = -1;
    mutable int m_margin = 0;
    mutable int m_format = 0;
    mutable bool m_wordWrap = false;
    mutable const QWidget* m_buddy = nullptr;  // only compared
};
