#pragma once
// What the step-mail document editor asks of the window that opened it: while the
// editor closes it calls ReturnDocumentEdit with itself and its result (1 the document
// was saved, 0 not). The editor still exists during the call, so the owner reads its
// documentId and DocumentTitle there; it is deleted only afterwards. The editor finds
// the interface on its OwnerHandle (dynamic_cast); an owner without it gets nothing.

class QWidget;

class IDocumentEditOwner {
public:
    virtual ~IDocumentEditOwner() = default;
    virtual void ReturnDocumentEdit(QWidget* editor, int code) = 0;
};
