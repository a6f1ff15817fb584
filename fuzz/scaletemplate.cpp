// The scale indicator's text cut by the control record's template.
#include "startup/TicketingMain.h"
#include "support/FuzzSupport.h"
#include "ticketing/ScaleReading.h"
#include "ticketing/core/TicketInProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    if (size < 1)
        return 0;
    const QList<QByteArray> p = FuzzSupport::parts(data + 1, size - 1, 2);
    ControlValues &control = TicketingMain::instance().Control;
    control.ScaleTemplate = FuzzSupport::text(p[0].left(100));
    control.TemplateMinMatch = data[0] % 90;
    ScaleReading reading;
    reading.ScaleRawText = FuzzSupport::text(p[1]);
    reading.ScaleWeight = -1;
    QString &source = TicketInProgress::shared().Ticket.WeightSource;
    source = QStringLiteral("S");
    reading.PleaseUseString();
    const QString detail = control.ScaleTemplate + QStringLiteral(" | ") + reading.ScaleRawText;
    if (source == QLatin1String("M")) {
        // No weight in the text: the weigh master was asked, and Cancel gives 0.
        FUZZ_CHECK(reading.ScaleWeight == 0, detail);
        return 0;
    }
    // A weight taken from the text is the whole number the template's weight places hold.
    bool ok = false;
    const qint64 weight = reading.InputText.trimmed().toLongLong(&ok);
    FUZZ_CHECK(ok, detail + QStringLiteral(" -> ") + reading.InputText);
    FUZZ_CHECK(reading.ScaleWeight == (weight == qint64(int32_t(weight)) ? weight : 0),
               detail + QStringLiteral(" -> ") + QString::number(reading.ScaleWeight));
    FUZZ_CHECK(reading.TemplateMatchCount >= control.TemplateMinMatch, detail);
    return 0;
}
