#include "mail/templates/ITemplateKeys.h"

namespace {

ITemplateKeys*& current() {
    static ITemplateKeys* keys = nullptr;
    return keys;
}

class Unchanged : public ITemplateKeys::Replacer {
public:
    QString replace(const QString& text, bool) override { return text; }
};

} // namespace

ITemplateKeys* ITemplateKeys::instance() { return current(); }

void ITemplateKeys::setInstance(ITemplateKeys* keys) { current() = keys; }

std::unique_ptr<ITemplateKeys::Replacer> ITemplateKeys::replacer(bool companyOnly) {
    if (ITemplateKeys* keys = current())
        return keys->makeReplacer(companyOnly);
    return std::make_unique<Unchanged>();
}
