// The screen-declaration reader on arbitrary text: tokens, grouping,
// triples, the four kinds, button and sprite schemas and text references.
// Declaration faults throw here instead of ending the process; a missing
// text file is the game's uncaught error. Anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TGuiFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Device and process files never end when read as images or texts.
    if (bytes.find("/dev") != std::string_view::npos ||
        bytes.find("/proc") != std::string_view::npos ||
        bytes.find("/sys") != std::string_view::npos)
        return 0;
    TGuiFatalThrows throws;
    try {
        const TGuiPtr gui = loadGuiFromText(fromLatin1(bytes));
        gui->update();
        (void)gui->getOvered();
    } catch (const TGuiFatalError&) {
    } catch (const TUncaughtError&) {
    } catch (const TStreamReadException&) {
    }
    return 0;
}
