// Screen definition text of any bytes: reading it must end, never crash, and leave a result
// whose indices and line numbers point where they should.
#include "screens/core/ScreenCommands.h"
#include "screens/core/ScreenFileParser.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkResult(const ParsedScreen &r, int lastLine)
{
    const int count = int(r.objects.size());
    for (int index : r.tabOrder)
        require(index >= 0 && index < count);
    for (const auto &[order, index] : r.fields) {
        require(index >= 0 && index < count);
        require(r.objects[std::size_t(index)].order.has_value()); // a line may name two numbers
        require(order <= r.orderCount);
    }
    for (const ScreenMessage &m : r.messages)
        require(m.line >= -1 && m.line <= lastLine);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    ScreenFileParser whole;
    whole.ParseText(text);
    checkResult(whole.result(), int(text.count(u'\n') + text.count(u'\r')) + 1);

    ScreenFileParser one(true);
    const int index = one.ParseObject(text);
    require(index >= -1 && index < int(one.result().objects.size()));
    checkResult(one.result(), int(text.count(u'\n') + text.count(u'\r')) + 1);

    const LoadOnlyDefinition l = ScreenCommands::ReadLoadOnly(text);
    require(l.columns.size() <= ScreenCommands::kLoadOnlyFields);
    // A search key is a function key, shifted or not, or none: never a number out of range.
    const SearchDefinition s = ScreenCommands::ReadSearch(text);
    require(s.keyCode == 0 || s.keyCode == 100 || (s.keyCode >= 111 && s.keyCode <= 135) ||
            (s.keyCode >= 211 && s.keyCode <= 235));
    return 0;
}
