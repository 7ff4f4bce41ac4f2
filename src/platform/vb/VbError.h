#pragma once
// A run-time error as the system's failure handlers see it: a number, a
// description and a source. Thrown where the system raises an error to its
// caller (for example 17 for a request that cannot be carried out).

#include <QString>
#include <stdexcept>

class QFileDevice;

class VbError : public std::runtime_error {
public:
    VbError(int number, const QString& description, const QString& source = {})
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_source(source) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

    // The system's description of a run-time error number ("" when unknown).
    static QString describe(int number);

    // The run-time error that matches the last failure of a file
    // (53 file not found, 70 permission denied, 76 path not found, else 57 I/O error).
    static VbError fromFile(const QFileDevice& file, const QString& source = {});

private:
    int m_number;
    QString m_description;
    QString m_source;
};
