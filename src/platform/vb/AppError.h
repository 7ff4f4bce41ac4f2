#pragma once
// The one base of the errors the system raises to its callers: a number, a
// description and a source, as the failure handlers show and log them. Run-time
// errors (VbError) and database errors (ldb::DbError) both derive from it, so one
// catch block and one error box (showError in core/log/ErrorInfo.h) serve both:
//
//     } catch (const AppError& e) {
//         showError(e, {.title = QStringLiteral("登録"), .procedure = QStringLiteral("fX.Save")});
//     }

#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description, const QString& source = {})
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_source(source) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};
