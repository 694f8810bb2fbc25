#include "Dispatch.h"

#include "ResultsError.h"
#include "TableError.h"

#include <new>

namespace kviz {

std::optional<QString> runGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const TableError& e) {
        return e.message();
    } catch (const ResultsError& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Elfogyott a memória.");
    } catch (const std::exception& e) {
        return QStringLiteral("Váratlan hiba: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    return std::nullopt;
}

} // namespace kviz
