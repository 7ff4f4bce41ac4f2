#pragma once
// What the step-mail document list asks of the window that opened it: when the list
// closes it calls ReturnDocument with itself and its result (1 a document was chosen
// with 選択, 0 not). The list outlives its on-screen window, so the owner reads
// DocumentTarget, SelectDocumentId and SelectDocumentTitle from it during the call.
// The list finds the interface on its OwnerHandle (dynamic_cast); an owner without it
// gets nothing.

class QWidget;

class IDocumentListOwner {
public:
    virtual ~IDocumentListOwner() = default;
    virtual void ReturnDocument(QWidget* list, int result) = 0;
};
