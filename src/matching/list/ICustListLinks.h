#pragma once
// What the customer matching list asks of the customer register, which lies above it:
// open the register on one customer for the list (the register returns to the list
// when it closes). Installed at start; without one the register does not open.

#include <QString>

class QWidget;

class ICustListLinks {
public:
    virtual ~ICustListLinks() = default;
    // Opens the customer register on the customer number (digits) for the list.
    virtual void OpenCustomerRegister(QWidget* list, const QString& custNo) = 0;

    static void install(ICustListLinks* links) { s_links = links; }
    static ICustListLinks* installed() { return s_links; }

private:
    static inline ICustListLinks* s_links = nullptr;
};
