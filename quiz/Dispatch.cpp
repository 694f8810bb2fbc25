// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dispatch.h"

#include "CoreMessages.h"
#include "Error.h"

#include <new>

namespace kviz {

std::optional<QString> runGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Error& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        return render(msg::OutOfMemory, {});
    } catch (const std::exception& e) {
        return render(msg::Unexpected, {QString::fromLocal8Bit(e.what())});
    }
    return std::nullopt;
}

} // namespace kviz
