// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/modeldescription.h"
#include "sim/virtualbus.h"

#include <QTest>

// Every model at the frame level: requests as a master writes them, replies as the module
// puts them on the line. Each row is a script on a module at address 1, 9600 baud:
// "RATE: REQUEST -> REPLY" (no reply: silence) or "repower".
//
// Inputs are pinned so that replies are exact: discrete input n is on when n is a multiple
// of 3, input register n holds 0x1000 + 0x0111 × n, and count n holds 0x0010 × (n + 1).
class TestSimModuleFrames : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once and then runs script() for each row, with a new bus and module each
    // time. Nothing carries over from one row to the next, so a row that depends on earlier state
    // has to produce it in its own steps.
    void script_data()
    {
        // QFETCH in script() finds the columns by name and checks their types, so a rename or a
        // change of type has to be made in both places. The order here is also the order in which
        // the lambda below streams its values.
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("steps");
        // The strings of one row are carried out in order on the same module, so a later step sees
        // what an earlier one wrote. That is how a write is proved: its reply only echoes the
        // request, and the read after it shows the effect.
        const auto row = [](const char *name, int model, const QStringList &steps) {
            QTest::newRow(name) << model << steps;
        };

        // Each model gets the same four rows. The request reads 0x10 = 16 registers from 0, so the
        // reply announces 0x20 = 32 data bytes. Data bytes 22 and 23 are register 11, the address
        // (00 01), and bytes 24 and 25 are register 12, the code of the rate (00 18 at 9600). The
        // CRC comes last, low byte first, and has to be worked out anew whenever any byte of a
        // frame is changed.
        row("2117 identification", 2117, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 31 31 37 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 64 49"});
        // The very request answered in the row above, sent at 4800. A step without an arrow
        // expects silence.
        row("2117 silent at another rate", 2117, {"4800: 01 03 00 00 00 10 44 06"});
        // The CRC is the right one for address 2, so it is the address alone that keeps the module
        // silent.
        row("2117 silent at another address", 2117, {"9600: 02 03 00 00 00 10 44 35"});
        // Only the last byte differs from the identification request, 07 for 06. A damaged frame
        // gets no exception reply, since its address cannot be relied on either.
        row("2117 silent on a bad CRC", 2117, {"9600: 01 03 00 00 00 10 44 07"});
        row("2238 identification", 2238, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 32 33 38 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 B5 7B"});
        row("2238 silent at another rate", 2238, {"4800: 01 03 00 00 00 10 44 06"});
        row("2238 silent at another address", 2238, {"9600: 02 03 00 00 00 10 44 35"});
        row("2238 silent on a bad CRC", 2238, {"9600: 01 03 00 00 00 10 44 07"});
        row("2239 identification", 2239, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 32 33 39 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 E8 EE"});
        row("2239 silent at another rate", 2239, {"4800: 01 03 00 00 00 10 44 06"});
        row("2239 silent at another address", 2239, {"9600: 02 03 00 00 00 10 44 35"});
        row("2239 silent on a bad CRC", 2239, {"9600: 01 03 00 00 00 10 44 07"});
        row("2246 identification", 2246, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 32 34 36 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 33 40"});
        row("2246 silent at another rate", 2246, {"4800: 01 03 00 00 00 10 44 06"});
        row("2246 silent at another address", 2246, {"9600: 02 03 00 00 00 10 44 35"});
        row("2246 silent on a bad CRC", 2246, {"9600: 01 03 00 00 00 10 44 07"});
        row("2371 identification", 2371, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 33 37 31 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 A2 DE"});
        row("2371 silent at another rate", 2371, {"4800: 01 03 00 00 00 10 44 06"});
        row("2371 silent at another address", 2371, {"9600: 02 03 00 00 00 10 44 35"});
        row("2371 silent on a bad CRC", 2371, {"9600: 01 03 00 00 00 10 44 07"});
        row("2412 identification", 2412, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 34 31 32 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 56 C9"});
        row("2412 silent at another rate", 2412, {"4800: 01 03 00 00 00 10 44 06"});
        row("2412 silent at another address", 2412, {"9600: 02 03 00 00 00 10 44 35"});
        row("2412 silent on a bad CRC", 2412, {"9600: 01 03 00 00 00 10 44 07"});
        row("2418 identification", 2418, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 34 31 38 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 08 49"});
        row("2418 silent at another rate", 2418, {"4800: 01 03 00 00 00 10 44 06"});
        row("2418 silent at another address", 2418, {"9600: 02 03 00 00 00 10 44 35"});
        row("2418 silent on a bad CRC", 2418, {"9600: 01 03 00 00 00 10 44 07"});
        row("2424 identification", 2424, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 34 32 34 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 62 3D"});
        row("2424 silent at another rate", 2424, {"4800: 01 03 00 00 00 10 44 06"});
        row("2424 silent at another address", 2424, {"9600: 02 03 00 00 00 10 44 35"});
        row("2424 silent on a bad CRC", 2424, {"9600: 01 03 00 00 00 10 44 07"});
        row("2427 identification", 2427, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 34 32 37 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 86 C2"});
        row("2427 silent at another rate", 2427, {"4800: 01 03 00 00 00 10 44 06"});
        row("2427 silent at another address", 2427, {"9600: 02 03 00 00 00 10 44 35"});
        row("2427 silent on a bad CRC", 2427, {"9600: 01 03 00 00 00 10 44 07"});
        row("2533 identification", 2533, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 35 33 33 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 58 11"});
        row("2533 silent at another rate", 2533, {"4800: 01 03 00 00 00 10 44 06"});
        row("2533 silent at another address", 2533, {"9600: 02 03 00 00 00 10 44 35"});
        row("2533 silent on a bad CRC", 2533, {"9600: 01 03 00 00 00 10 44 07"});
        row("2961 identification", 2961, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 39 36 31 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 CF E7"});
        row("2961 silent at another rate", 2961, {"4800: 01 03 00 00 00 10 44 06"});
        row("2961 silent at another address", 2961, {"9600: 02 03 00 00 00 10 44 35"});
        row("2961 silent on a bad CRC", 2961, {"9600: 01 03 00 00 00 10 44 07"});
        row("2974 identification", 2974, {"9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 39 37 34 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 B4 5E"});
        row("2974 silent at another rate", 2974, {"4800: 01 03 00 00 00 10 44 06"});
        row("2974 silent at another address", 2974, {"9600: 02 03 00 00 00 10 44 35"});
        row("2974 silent on a bad CRC", 2974, {"9600: 01 03 00 00 00 10 44 07"});
        // Inputs are packed eight to a byte, the lowest number in the lowest bit. Inputs 0, 3 and
        // 6 are on and give 0x49; inputs 9, 12 and 15 are bits 1, 4 and 7 of the second byte and
        // give 0x92.
        row("2117 inputs 0-15", 2117, {"9600: 01 02 00 00 00 10 79 C6 -> 01 02 02 49 92 0F 85"});
        // Packing starts at the first input asked for, not at a multiple of eight: input 3 lands
        // in bit 0, inputs 4 and 5 are off, and the bits left over are zero, which makes 0x01.
        row("2117 inputs 3-5", 2117, {"9600: 01 02 00 03 00 03 C8 0B -> 01 02 01 01 60 48"});
        // Seventeen inputs from 0 would reach input 16. One input outside refuses the whole
        // request: the function comes back with its top bit set, 0x02 as 0x82, followed by
        // exception 02 for an address out of range.
        row("2117 inputs past 15", 2117, {"9600: 01 02 00 00 00 11 B8 06 -> 01 82 02 C1 61"});
        // Exception 01 means that the model lacks the function altogether, whatever the registers
        // asked for; 02 is kept for a function it has, used outside its range.
        row("2117 no input registers", 2117, {"9600: 01 04 00 00 00 08 F1 CC -> 01 84 01 82 C0"});
        row("2117 no coils", 2117, {"9600: 01 05 00 00 FF 00 8C 3A -> 01 85 01 83 50"});
        // A coil is switched on by FF 00 and off by 00 00, and success is reported by echoing the
        // request byte for byte.
        row("2238 coil 0 on", 2238, {"9600: 01 05 00 00 FF 00 8C 3A -> 01 05 00 00 FF 00 8C 3A"});
        row("2238 coil 7 off", 2238, {"9600: 01 05 00 07 00 00 7C 0B -> 01 05 00 07 00 00 7C 0B"});
        row("2238 coil 8 is outside", 2238, {"9600: 01 05 00 08 FF 00 0D F8 -> 01 85 02 C3 51"});
        row("2238 no inputs", 2238, {"9600: 01 02 00 00 00 08 79 CC -> 01 82 01 81 60"});
        row("2239 coil 0 on", 2239, {"9600: 01 05 00 00 FF 00 8C 3A -> 01 05 00 00 FF 00 8C 3A"});
        row("2239 coil 7 off", 2239, {"9600: 01 05 00 07 00 00 7C 0B -> 01 05 00 07 00 00 7C 0B"});
        row("2239 coil 8 is outside", 2239, {"9600: 01 05 00 08 FF 00 0D F8 -> 01 85 02 C3 51"});
        row("2239 no inputs", 2239, {"9600: 01 02 00 00 00 08 79 CC -> 01 82 01 81 60"});
        row("2246 coil 0 on", 2246, {"9600: 01 05 00 00 FF 00 8C 3A -> 01 05 00 00 FF 00 8C 3A"});
        row("2246 coil 15 off", 2246, {"9600: 01 05 00 0F 00 00 FD C9 -> 01 05 00 0F 00 00 FD C9"});
        row("2246 coil 16 is outside", 2246, {"9600: 01 05 00 10 FF 00 8D FF -> 01 85 02 C3 51"});
        row("2246 no inputs", 2246, {"9600: 01 02 00 00 00 08 79 CC -> 01 82 01 81 60"});
        // Coil 1 exists, so the refusal is for the value 0x1234 alone: exception 03, not 02.
        row("2238 coil value neither on nor off", 2238, {"9600: 01 05 00 01 12 34 91 7D -> 01 85 03 02 91"});
        row("2238 outputs are not read back", 2238, {"9600: 01 01 00 00 00 08 3D CC -> 01 81 01 81 90"});
        row("2371 inputs 0-7", 2371, {"9600: 01 02 00 00 00 08 79 CC -> 01 02 01 49 60 7E"});
        row("2371 inputs past 7", 2371, {"9600: 01 02 00 00 00 09 B8 0C -> 01 82 02 C1 61"});
        row("2371 coil 7 on", 2371, {"9600: 01 05 00 07 FF 00 3D FB -> 01 05 00 07 FF 00 3D FB"});
        row("2371 coil 8 is outside", 2371, {"9600: 01 05 00 08 FF 00 0D F8 -> 01 85 02 C3 51"});
        // Eight registers make 0x10 = 16 data bytes, high byte first. The last is input 7: 0x1000
        // + 7 × 0x0111 = 0x1777.
        row("2412 inputs 0-7", 2412, {"9600: 01 04 00 00 00 08 F1 CC -> 01 04 10 10 00 11 11 12 22 13 33 14 44 15 55 16 66 17 77 FD 78"});
        row("2412 inputs past 7", 2412, {"9600: 01 04 00 00 00 09 30 0C -> 01 84 02 C2 C1"});
        // Function 3 is known to this model through its identification, so registers it does not
        // have give exception 02 and not 01.
        row("2412 no range registers", 2412, {"9600: 01 03 00 10 00 08 45 C9 -> 01 83 02 C0 F1"});
        row("2412 no inputs", 2412, {"9600: 01 02 00 00 00 08 79 CC -> 01 82 01 81 60"});
        row("2418 inputs 0-7", 2418, {"9600: 01 04 00 00 00 08 F1 CC -> 01 04 10 10 00 11 11 12 22 13 33 14 44 15 55 16 66 17 77 FD 78"});
        row("2418 ranges", 2418, {"9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 21 00 21 00 20 00 22 00 23 00 21 00 20 00 23 BD 17"});
        // Register 0x13 is the fourth from 0x10. The read shows 0x23 there in place of the 0x22 of
        // the row above, and its neighbours unchanged.
        row("2418 range write then read", 2418, {"9600: 01 06 00 13 00 23 39 D6 -> 01 06 00 13 00 23 39 D6", "9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 21 00 21 00 20 00 23 00 23 00 21 00 20 00 23 B0 87"});
        row("2418 range code unknown", 2418, {"9600: 01 06 00 10 00 00 88 0F -> 01 86 03 02 61"});
        row("2418 ranges past 23", 2418, {"9600: 01 03 00 10 00 09 84 09 -> 01 83 02 C0 F1"});
        // The cold junction is read as a ninth input after the eight temperatures, index 8, pinned
        // at 0x1000 + 8 × 0x0111 = 0x1888.
        row("2424 temperatures and cold junction", 2424, {"9600: 01 04 00 00 00 09 30 0C -> 01 04 12 10 00 11 11 12 22 13 33 14 44 15 55 16 66 17 77 18 88 33 6C"});
        row("2424 inputs past 8", 2424, {"9600: 01 04 00 00 00 0A 70 0D -> 01 84 02 C2 C1"});
        row("2424 types", 2424, {"9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 31 00 31 00 30 00 11 00 32 00 31 00 10 00 31 C7 7A"});
        row("2424 type write then read", 2424, {"9600: 01 06 00 14 00 11 09 C2 -> 01 06 00 14 00 11 09 C2", "9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 31 00 31 00 30 00 11 00 11 00 31 00 10 00 31 D5 B8"});
        row("2424 type code unknown", 2424, {"9600: 01 06 00 10 00 37 C9 D9 -> 01 86 03 02 61"});
        row("2427 temperatures", 2427, {"9600: 01 04 00 00 00 08 F1 CC -> 01 04 10 10 00 11 11 12 22 13 33 14 44 15 55 16 66 17 77 FD 78"});
        row("2427 sensor type write", 2427, {"9600: 01 06 00 01 41 00 E8 5A -> 01 06 00 01 41 00 E8 5A"});
        row("2427 sensor type unknown", 2427, {"9600: 01 06 00 01 43 00 E9 3A -> 01 86 03 02 61"});
        // Register 1 takes a sensor type when written, as two rows above, but a read of it gives
        // the second word of the identification, 49 58. Reads and writes of the same number have
        // different meanings here.
        row("2427 register 1 reads as identification", 2427, {"9600: 01 03 00 01 00 01 D5 CA -> 01 03 02 49 58 8E 2E"});
        row("2533 ranges", 2533, {"9600: 01 03 00 10 00 04 45 CC -> 01 03 08 00 00 00 01 00 04 00 03 A9 D7"});
        // The ranges fill registers 0x10 to 0x13 and the output values 0x14 to 0x17, so one read
        // of eight shows both: 0x7FFF comes fifth, behind the four ranges.
        row("2533 value write then read", 2533, {"9600: 01 06 00 14 7F FF A9 BE -> 01 06 00 14 7F FF A9 BE", "9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 00 00 01 00 04 00 03 7F FF 00 00 00 00 00 00 AF 73"});
        row("2533 range write", 2533, {"9600: 01 06 00 12 00 02 A8 0E -> 01 06 00 12 00 02 A8 0E", "9600: 01 03 00 10 00 04 45 CC -> 01 03 08 00 00 00 01 00 02 00 03 49 D6"});
        row("2533 range code unknown", 2533, {"9600: 01 06 00 10 00 07 C9 CD -> 01 86 03 02 61"});
        row("2533 no input registers", 2533, {"9600: 01 04 00 00 00 04 F1 C9 -> 01 84 01 82 C0"});
        // Register 0x17 is the last output value. After the power-up it reads zero again, while
        // the four ranges before it read as they did at the start.
        row("2533 values back to zero at power-up", 2533, {"9600: 01 06 00 17 12 34 34 B9 -> 01 06 00 17 12 34 34 B9", "repower", "9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 00 00 01 00 04 00 03 00 00 00 00 00 00 00 00 E7 18"});
        row("2961 frequencies", 2961, {"9600: 01 04 00 00 00 07 B1 C8 -> 01 04 0E 10 00 11 11 12 22 13 33 14 44 15 55 16 66 DB 5E"});
        row("2961 inputs past 6", 2961, {"9600: 01 04 00 00 00 08 F1 CC -> 01 84 02 C2 C1"});
        // The counts are registers 8 to 16, nine of them, pinned from 0x0010 to 0x0090.
        row("2974 counts", 2974, {"9600: 01 03 00 08 00 09 04 0E -> 01 03 12 00 10 00 20 00 30 00 40 00 50 00 60 00 70 00 80 00 90 17 24"});
        // A count is cleared by writing 0 to the register of its own number, not to the one it is
        // read from: register 3 clears count 3, which is read at 8 + 3 = 11 and held 0x0040.
        row("2974 clear then read", 2974, {"9600: 01 06 00 03 00 00 79 CA -> 01 06 00 03 00 00 79 CA", "9600: 01 03 00 08 00 09 04 0E -> 01 03 12 00 10 00 20 00 30 00 00 00 50 00 60 00 70 00 80 00 90 42 E5"});
        // Register 0 has two uses on this model. Zero clears counter 0, whereas an address and
        // rate, as 0x0507 in a row further down, configures the module; zero must not be taken for
        // a setting of address 0.
        row("2974 clear counter 0 at register 0", 2974, {"9600: 01 06 00 00 00 00 89 CA -> 01 06 00 00 00 00 89 CA", "9600: 01 03 00 08 00 09 04 0E -> 01 03 12 00 00 00 20 00 30 00 40 00 50 00 60 00 70 00 80 00 90 1A E1"});
        row("2974 clear with a value", 2974, {"9600: 01 06 00 03 00 05 B9 C9 -> 01 86 03 02 61"});
        row("2974 counts past 16", 2974, {"9600: 01 03 00 08 00 0A 44 0F -> 01 83 02 C0 F1"});
        // The counts pinned before the first step are gone after the power-up, and they are not
        // pinned again.
        row("2974 counters restart at power-up", 2974, {"repower", "9600: 01 03 00 08 00 09 04 0E -> 01 03 12 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F2 82"});
        // Just address, function and CRC. For a function the module lacks it does not matter how
        // long the request should be: it is refused with exception 01 all the same.
        row("2412 function without a request length", 2412, {"9600: 01 11 C0 2C -> 01 91 01 8C 50"});
        row("2412 function 0", 2412, {"9600: 01 00 00 00 01 D8 -> 01 80 01 80 00"});
        row("2412 function 7", 2412, {"9600: 01 07 41 E2 -> 01 87 01 82 30"});
        row("2412 function 8", 2412, {"9600: 01 08 00 00 12 34 ED 7C -> 01 88 01 87 C0"});
        row("2412 function 43", 2412, {"9600: 01 2B 0E 01 00 70 77 -> 01 AB 01 9E F0"});
        row("2238 several coils at once", 2238, {"9600: 01 0F 00 00 00 08 01 FF BE D5 -> 01 8F 01 85 F0"});
        row("2533 several registers at once", 2533, {"9600: 01 10 00 14 00 01 02 12 34 A8 33 -> 01 90 01 8D C0"});
        row("2238 function 1 of any length", 2238, {"9600: 01 01 00 00 50 18 -> 01 81 01 81 90"});
        // Nine bytes here and seven in the next row, where a read request has eight. For a
        // function the module does have, a wrong length is met with silence and not with an
        // exception.
        row("2412 read with a byte too many", 2412, {"9600: 01 03 00 00 00 10 00 06 33"});
        row("2412 read cut short", 2412, {"9600: 01 03 00 00 00 19 84"});
        // Address 0 is the broadcast address: modules act on it but none replies, so the write can
        // only be seen through the read that follows.
        row("2533 broadcast write carried out unanswered", 2533, {"9600: 00 06 00 14 12 34 C5 68", "9600: 01 03 00 14 00 01 C4 0E -> 01 03 02 12 34 B5 33"});
        row("2418 broadcast write carried out unanswered", 2418, {"9600: 00 06 00 13 00 23 38 07", "9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 21 00 21 00 20 00 23 00 23 00 21 00 20 00 23 B0 87"});
        // The read must show 0x0022 still in register 0x13, which proves that the broadcast had no
        // effect, where silence alone would prove nothing.
        row("2418 broadcast at another rate unheard", 2418, {"4800: 00 06 00 13 00 23 38 07", "9600: 01 03 00 10 00 08 45 C9 -> 01 03 10 00 21 00 21 00 20 00 22 00 23 00 21 00 20 00 23 BD 17"});
        row("2412 broadcast read unanswered", 2412, {"9600: 00 04 00 00 00 08 F0 1D"});
        row("2412 broadcast of an unknown function unanswered", 2412, {"9600: 00 2B 0E 01 00 4D B7"});
        // A count of zero is a bad value, exception 03, even though register 0 exists.
        row("2412 read of no registers", 2412, {"9600: 01 03 00 00 00 00 45 CA -> 01 83 03 01 31"});
        // Nine registers from 8 end at 16, one past the identification. The 2974 answers this same
        // request with its counts.
        row("2239 read past the identification", 2239, {"9600: 01 03 00 08 00 09 04 0E -> 01 83 02 C0 F1"});
        // Register 0 takes the address in its high byte and a rate code in its low byte: 0x0506 is
        // address 5 with 06 for 9600. Until the power-up the module answers at 1, still reports
        // address 1 and is silent at 5; afterwards it is the other way round.
        row("2412 one-button address pending until power-up", 2412, {"9600: 01 06 00 00 05 06 0A 98 -> 01 06 00 00 05 06 0A 98", "9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 34 31 32 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 56 C9", "9600: 05 03 00 00 00 10 45 82", "repower", "9600: 01 03 00 00 00 10 44 06", "9600: 05 03 00 00 00 10 45 82 -> 05 03 20 51 4C 49 58 2D 32 34 31 32 52 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 18 00 00 00 00 00 00 D1 C9"});
        // Address and rate have a register each here, 0x0B and 0x0C: 0x40 is address 64 and 0x20
        // is 19200. After the power-up the new address at the old rate and the old address at the
        // new rate must both be silent, which shows that the two took effect together.
        row("2117 two-button address and rate pending until power-up", 2117, {"9600: 01 06 00 0B 00 40 F9 F8 -> 01 06 00 0B 00 40 F9 F8", "9600: 01 06 00 0C 00 20 48 11 -> 01 06 00 0C 00 20 48 11", "9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 31 31 37 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 64 49", "repower", "9600: 40 03 00 00 00 10 4B 17", "19200: 01 03 00 00 00 10 44 06", "19200: 40 03 00 00 00 10 4B 17 -> 40 03 20 51 4C 49 58 2D 32 31 31 37 52 00 00 00 00 00 00 00 00 00 00 00 00 00 40 00 20 00 00 00 00 00 00 8C D2"});
        // The two forms of the rate code differ: 08 in register 0 selects 28800, which register 12
        // then reports as 0x0000. In the same way 06 is reported as 0x18 and 07 as 0x20.
        row("2961 set to 28800 answers only at 28800", 2961, {"9600: 01 06 00 00 03 08 88 FC -> 01 06 00 00 03 08 88 FC", "repower", "1200: 03 03 00 00 00 10 45 E4", "9600: 03 03 00 00 00 10 45 E4", "28800: 03 03 00 00 00 10 45 E4 -> 03 03 20 51 4C 49 58 2D 32 39 36 31 52 00 00 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 15 46"});
        row("2974 register 0 with an address and rate configures", 2974, {"9600: 01 06 00 00 05 07 CB 58 -> 01 06 00 00 05 07 CB 58", "repower", "19200: 05 03 00 00 00 10 45 82 -> 05 03 20 51 4C 49 58 2D 32 39 37 34 52 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 20 00 00 00 00 00 00 8A 9D"});
        // 0x012B has the effect of 0x0028, the code for 38400. The excess 0x0103 is neither
        // refused nor kept, since the identification then reports 0x28.
        row("2533 rate code read as a module does", 2533, {"9600: 01 06 00 0C 01 2B 08 46 -> 01 06 00 0C 01 2B 08 46", "repower", "38400: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 35 33 33 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 28 00 00 00 00 00 00 68 12"});
        row("2418 rate code unknown in register 0", 2418, {"9600: 01 06 00 00 05 02 0B 5B -> 01 86 03 02 61"});
        // Address 0 belongs to broadcasts, so a module set to it could not be asked for anything;
        // the write is refused as a bad value.
        row("2418 address 0 refused", 2418, {"9600: 01 06 00 0B 00 00 F8 08 -> 01 86 03 02 61"});
        row("2246 power-up without configuration keeps address and rate", 2246, {"repower", "9600: 01 03 00 00 00 10 44 06 -> 01 03 20 51 4C 49 58 2D 32 32 34 36 52 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 18 00 00 00 00 00 00 33 40"});
    }

    // Plays one row against a fresh module: each step is cut into rate, request and expected
    // reply, the request goes through the bus, and the bytes that come back must match exactly.
    // The first mismatch ends the row.
    void script()
    {
        QFETCH(int, model);
        QFETCH(QStringList, steps);
        VirtualBus bus(LineTiming::Instant);
        // Replies are compared byte for byte, so nothing in them may depend on how long the test
        // takes.
        bus.freezeClock();
        // The steps are written for address 1 at 9600, as are the address and rate inside the
        // identification replies; changing either here breaks nearly every row.
        SimModule *module = bus.addModule(model, 1, 9600);
        QVERIFY(module);
        // Done once, before the first step. A repower in the script is not followed by another
        // pinning, so such a row sees what the power-up itself leaves.
        pinInputs(*module);

        for (const QString &step : std::as_const(steps)) {
            // This step has no colon and no bytes, so it has to be picked out before the parsing
            // below.
            if (step == QLatin1String("repower")) {
                module->repower();
                continue;
            }
            const int rate = step.section(QLatin1Char(':'), 0, 0).toInt();
            const QString exchange = step.section(QLatin1Char(':'), 1);
            // The section before the arrow, or all of it when there is no arrow. fromHex() skips
            // the spaces between the bytes.
            const QByteArray request = QByteArray::fromHex(exchange.section(QStringLiteral("->"), 0, 0).toLatin1());
            // Without an arrow this section is empty, and so are the expected bytes, which stand
            // for silence.
            const QByteArray expected = QByteArray::fromHex(exchange.section(QStringLiteral("->"), 1).toLatin1());
            const std::optional<SimReply> reply = bus.transact(request, rate);
            // No reply is turned into empty bytes, so that silence compares equal to a step
            // without an arrow. Both sides are compared as spaced hex, so a failure prints frames
            // that can be set against the script.
            QCOMPARE(reply ? reply->bytes.toHex(' ') : QByteArray(), expected.toHex(' '));
        }
    }

private:
    // Takes the number of inputs from the model's own description, so a kind of input that a model
    // lacks is passed over: its loop runs zero times.
    static void pinInputs(SimModule &module)
    {
        const ModelDescription &model = module.model();
        for (int n = 0; n < model.discreteInputs; ++n)
            module.setDiscreteInput(n, n % 3 == 0);
        for (int n = 0; n < model.inputRegisters; ++n)
            module.setInputRegister(n, quint16(0x1000 + 0x0111 * n));
        // A null block means that the model does not count. Where there is one, count n lies at
        // the block's first register plus n: on the 2974, count 3 is register 8 + 3 = 11 and gets
        // 0x10 × 4 = 0x0040.
        if (const HoldingBlock *counts = model.blockOfKind(HoldingBlock::Kind::Count)) {
            for (int n = 0; n < counts->count; ++n)
                QVERIFY(module.setHoldingRegister(counts->first + n, quint16(0x10 * (n + 1))));
        }
    }
};

QTEST_GUILESS_MAIN(TestSimModuleFrames)
#include "test_simmoduleframes.moc"
