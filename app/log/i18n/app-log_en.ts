<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LineLogger</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>跳过输出模块（它们没有可记录的输入）：%1</source>
        <translation>Output modules skipped (they have no inputs to log): %1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>无法访问 %1（%2）</source>
        <translation>%1 cannot be reached (%2)</translation>
    </message>
</context>
<context>
    <name>LogCommandLine</name>
    <message>
        <source>、</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>模块型号：%1。必须给出。</source>
        <translation>The module&apos;s model: %1. Required.</translation>
    </message>
    <message>
        <source>模块地址，1 … 254。必须给出。</source>
        <translation>The module&apos;s address, 1 … 254. Required.</translation>
    </message>
    <message>
        <source>模块的波特率，该型号的窗口接受的一个（%1；2424 没有 28800）。必须给出。</source>
        <translation>The module&apos;s rate, one its model&apos;s panel takes (%1; the 2424 has no 28800). Required.</translation>
    </message>
    <message>
        <source>每 MS 毫秒轮询一次，不短于一次轮询和它的应答在线路上的时间。默认与窗口相同（1200、2400 波特时 200 或 500 ms，其他 100、200 或 500 ms，按型号）。</source>
        <translation>Poll every MS milliseconds, no less than a poll and its reply take on the line. Default: as the panel (by model 200 or 500 ms at 1200 and 2400 baud, 100, 200 or 500 ms otherwise).</translation>
    </message>
    <message>
        <source>记录这么久后结束：秒数，或带单位 s、m、h、d，例如 90s、10m、2h、1d。默认一直记录，直到被停止。</source>
        <translation>End after this long: seconds, or with a unit s, m, h or d, as in 90s, 10m, 2h, 1d. Default: until stopped.</translation>
    </message>
    <message>
        <source>只用于 2412：解读用的量程，%1 之一（模块不保存量程）。默认 %2，与窗口的量程框相同。</source>
        <translation>The 2412 only: the range its readings are scaled by, one of %1 (the module keeps none). Default %2, as the panel&apos;s range box.</translation>
    </message>
    <message>
        <source>不开窗口，长时间记录一个 QLIX 模块的读数：与该型号测试窗口的“读    取”相同，每个周期发同一个轮询，
用同样的方法解读应答，每个有效应答写一行 CSV（时间、秒数，每个通道的显示、数值、单位、原始值），
写到 --out 给出的文件（带字节顺序标记），或标准输出。开始时先读窗口打开时读的设置（2418 的量程、
2424 的热偶类型）。端口出错时报告一次，每 3 秒重试打开。收到 SIGINT 或 SIGTERM 时写完并结束，
结束时在标准错误上印出轮询、应答、无应答和各类错误的次数。
退出状态：0 有读数，1 一次有效应答也没有，2 参数有误，3 记录无法写入。</source>
        <translation>Logs the readings of one QLIX module for a long time without a window: every period the same
poll as the read of its model&apos;s panel, the reply decoded as the panel decodes it, and one CSV row
per valid reply (time, seconds, and per channel the text shown, number, unit and raw register),
to the file of --out (with a byte-order mark) or to standard output. It first reads what the panel
reads when it opens (the 2418&apos;s ranges, the 2424&apos;s thermocouple types). A port failure is reported
once and the port opened again every 3 s. SIGINT or SIGTERM ends it with every row written; at the
end the counts of polls, replies, silences and errors by kind go to standard error.
Exit status: 0 readings logged, 1 no valid reply at all, 2 a bad argument, 3 the rows cannot be written.</translation>
    </message>
    <message>
        <source>缺少 --%1</source>
        <translation>Missing --%1</translation>
    </message>
    <message>
        <source>--model %1：型号为 %2</source>
        <translation>--model %1: the models are %2</translation>
    </message>
    <message>
        <source>--model %1：%2 没有可记录的输入（型号为 %3）</source>
        <translation>--model %1: the %2 has no inputs to log (the models are %3)</translation>
    </message>
    <message>
        <source>--address %1：地址为 %2 … %3</source>
        <translation>--address %1: the address is %2 … %3</translation>
    </message>
    <message>
        <source>--rate %1：QLIX-%2R 的波特率为 %3</source>
        <translation>--rate %1: the rates of the QLIX-%2R are %3</translation>
    </message>
    <message>
        <source>--period %1：毫秒数为 1 … %2</source>
        <translation>--period %1: milliseconds are 1 … %2</translation>
    </message>
    <message>
        <source>--period %1：%2 波特时一次轮询和它的应答在线路上要 %3 ms</source>
        <translation>--period %1: at %2 baud a poll and its reply take %3 ms on the line</translation>
    </message>
    <message>
        <source>--for %1：时长为 1 秒 … %2 天，写作秒数或 90s、10m、2h、1d</source>
        <translation>--for %1: 1 second … %2 days, as seconds or 90s, 10m, 2h, 1d</translation>
    </message>
    <message>
        <source>--out：缺少文件名</source>
        <translation>--out: no file name</translation>
    </message>
    <message>
        <source>--range 只用于 2412：QLIX-%1R 的设置由模块读出或没有</source>
        <translation>--range is for the 2412 only: the QLIX-%1R&apos;s settings are read from the module, or it has none</translation>
    </message>
    <message>
        <source>--range %1：可选 %2</source>
        <translation>--range %1: one of %2</translation>
    </message>
    <message>
        <source>模块开始应答前的延迟，毫秒数 0 … %1，如扫描程序所报告：每次应答的等待时间加上它。默认 0。</source>
        <translation>How long the module takes to start answering, 0 … %1 ms, as the scanner reports it: every answer&apos;s time grows by it. Default 0.</translation>
    </message>
    <message>
        <source>--latency %1：毫秒数为 0 … %2</source>
        <translation>--latency %1: milliseconds 0 … %2</translation>
    </message>
    <message>
        <source>把行写进这个 CSV 文件（RFC 4180，UTF-8，带字节顺序标记；已有的同表头文件在末尾接着写）。默认写到标准输出，不带字节顺序标记。</source>
        <translation>Write the rows to this CSV file (RFC 4180, UTF-8, with a byte-order mark; an existing file of the same header is written on at its end). Default: the standard output, without a byte-order mark.</translation>
    </message>
    <message>
        <source>替换已有的 --out 文件。不给此选项时，表头相同的已有文件在末尾接着写，表头不同的文件不动，程序以状态 2 结束。</source>
        <translation>Replace an existing --out file. Without it, an existing file of the same header is written on at its end, and one of another header is left alone and the program ends with status 2.</translation>
    </message>
    <message>
        <source>--overwrite 只用于 --out</source>
        <translation>--overwrite goes with --out only</translation>
    </message>
    <message>
        <source>记录线路文件（*.qlixline，由“保存线路…”或 qlix-2800r-scan --save-line 写出）中的每个模块，一个接一个轮询，写成长表 CSV：每个有效应答的每个通道一行（时间、模块名称、型号、地址、波特率、通道、显示、数值、单位、原始值）。不能与 --model、--address、--rate、--latency、--range 同用；输出模块跳过。--period 是一个周期的长度，默认 0：尽快。</source>
        <translation>Logs every module of a line file (*.qlixline, written by &quot;Save line…&quot; or qlix-2800r-scan --save-line), polled one after another, as a long CSV: one row per channel of every valid reply (time, module name, model, address, baud rate, channel, shown, number, unit, raw). Not with --model, --address, --rate, --latency or --range; output modules are skipped. --period is the length of one cycle, by default 0: as fast as the line allows.</translation>
    </message>
    <message>
        <source>--line 的文件已给出各模块，不能再用 --%1</source>
        <translation>the file of --line names the modules: --%1 cannot be given with it</translation>
    </message>
    <message>
        <source>%1 中的串口 %2 无法使用：用 --port 指定</source>
        <translation>the port %2 in %1 cannot be used: name one with --port</translation>
    </message>
    <message>
        <source>--period %1：毫秒数为 0 … %2</source>
        <translation>--period %1: milliseconds are 0 … %2</translation>
    </message>
    <message>
        <source>--period %1：这条线路的一个周期在线路上至少要 %2 ms（0：尽快）</source>
        <translation>--period %1: one cycle of this line takes at least %2 ms on the line (0: as fast as it allows)</translation>
    </message>
    <message>
        <source>串口号 1 … 9（COM1 … COM9，与测试配置软件的对应相同）、设备路径、网络线路的 URL（tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]），或 virtual：演示用的虚拟总线，按真实时间应答。必须给出，除非 --line 的文件给出了串口。</source>
        <translation>Port number 1 … 9 (COM1 … COM9, mapped as the tool maps them), a device path, a network line&apos;s URL (tcp://HOST:PORT, rfc2217://HOST:PORT or mbtcp://HOST[:PORT]), or virtual: the demo&apos;s virtual bus, answering in real time. Required unless the file of --line names the port.</translation>
    </message>
    <message>
        <source>%1 中没有可记录的模块</source>
        <translation>%1 has no module with inputs to log</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>标准输出</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>QLIX-%1R，地址 %2，%3 波特，每 %4 ms 轮询一次，写到 %5</source>
        <translation>QLIX-%1R, address %2, %3 baud, a poll every %4 ms, to %5</translation>
    </message>
    <message>
        <source>%1 中已有另一种表头的行：未改动它；换一个文件名，或用 --overwrite 替换它</source>
        <translation>%1 holds rows under another header: it was left as it is; give another file name, or --overwrite to replace it</translation>
    </message>
    <message>
        <source>尽快轮询</source>
        <translation>polled as fast as the line allows</translation>
    </message>
    <message>
        <source>每 %1 ms 一个周期</source>
        <translation>one cycle every %1 ms</translation>
    </message>
    <message>
        <source>线路 %1：%2 个模块，%3，写到 %4</source>
        <translation>Line %1: %2 modules, %3, written to %4</translation>
    </message>
</context>
<context>
    <name>ReadingLogger</name>
    <message>
        <source>尚未读到%1，每个周期重试</source>
        <translation>Not read yet: %1; trying again every period</translation>
    </message>
    <message>
        <source>（未知代码）</source>
        <translation>(unknown code)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>，</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>已记录 %1 行 · 端口中断 %2 次</source>
        <translation>Logged %1 rows · port lost %2 times</translation>
    </message>
</context>
</TS>
