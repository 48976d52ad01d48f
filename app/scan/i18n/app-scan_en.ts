<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ProgressReport</name>
    <message>
        <source>第 %1/%2 遍：%3 波特，地址 %4 … %5
</source>
        <translation>Pass %1/%2: %3 baud, addresses %4 … %5
</translation>
    </message>
    <message>
        <source>第 %1/%2 遍  %3 波特  地址 %4  [%5%6] %7%</source>
        <translation>Pass %1/%2  %3 baud  address %4  [%5%6] %7%</translation>
    </message>
    <message>
        <source>找到 %1，地址 %2，%3 波特
</source>
        <translation>Found %1 at address %2, %3 baud
</translation>
    </message>
    <message>
        <source>搜索结束：找到 %1 个模块
</source>
        <translation>Search over: %1 module(s) found
</translation>
    </message>
    <message>
        <source>未搜索到设备！
</source>
        <translation>No device found!
</translation>
    </message>
    <message>
        <source>%1 波特：有模块晚于 %2 ms 才开始应答，从地址 %3 起重新查询，每个地址至少等待 %4 ms
</source>
        <translation>%1 baud: a module started answering later than %2 ms; asking again from address %3, waiting at least %4 ms per address
</translation>
    </message>
</context>
<context>
    <name>ScanCommandLine</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>要搜索的波特率，用逗号分开：先搜第一个，再按升序搜其余的；all 为窗口搜索的八个，9600 在先。28800 不在其中，须写出（改到 28800 的模块只有这样才能找到）。默认 all。</source>
        <translation>The rates to search, comma-separated: the first one first, then the others in ascending order; all is the window&apos;s eight rates, 9600 first. 28800 is not among them and must be named (a module moved to 28800 is found only so). Default all.</translation>
    </message>
    <message>
        <source>第一个地址，1 … 254，默认 1。</source>
        <translation>First address, 1 … 254, default 1.</translation>
    </message>
    <message>
        <source>最后一个地址，1 … 254，默认 254。</source>
        <translation>Last address, 1 … 254, default 254.</translation>
    </message>
    <message>
        <source>每个地址等待 MS 毫秒（不短于一次查询和应答在线路上的时间）。</source>
        <translation>Wait MS milliseconds per address (no less than a query and its reply take on the line).</translation>
    </message>
    <message>
        <source>快速搜索时模块开始应答的时间，1 … 1000 毫秒，默认 20。</source>
        <translation>With --quick, the time a module is given to start answering, 1 … 1000 ms, default 20.</translation>
    </message>
    <message>
        <source>输出格式：table（对齐的列）、csv（RFC 4180，UTF-8）或 json。默认 table。</source>
        <translation>Output format: table (aligned columns), csv (RFC 4180, UTF-8) or json. Default table.</translation>
    </message>
    <message>
        <source>在 RS-485 总线上搜索 QLIX 模块，不开窗口，与测试配置软件的“搜    索”相同：每个地址发一次识别查询
（功能码 3，寄存器 0 … 15），先用第一个波特率，再按升序用其余的，每个地址等待的时间与窗口相同。
找到的模块（型号、地址、波特率）印在标准输出上，进度印在标准错误上。
退出状态：0 找到模块，1 没有找到，2 端口出错或参数有误。</source>
        <translation>Searches the RS-485 line for QLIX modules without a window, as the tool&apos;s search does: one
identification query (function 3, registers 0 … 15) per address, at the first rate first and
then at the others in ascending order, waiting per address as long as the window does.
The modules found (model, address, rate) go to standard output, progress to standard error.
Exit status: 0 modules found, 1 none found, 2 a port error or a bad argument.</translation>
    </message>
    <message>
        <source>--rates %1：%2不是搜索的波特率（%3，或 all）</source>
        <translation>--rates %1: %2 is not a rate searched (%3, or all)</translation>
    </message>
    <message>
        <source>--rates %1：%2 给了两次</source>
        <translation>--rates %1: %2 given twice</translation>
    </message>
    <message>
        <source>--%1 %2：地址为 %3 … %4</source>
        <translation>--%1 %2: addresses are %3 … %4</translation>
    </message>
    <message>
        <source>--from %1 大于 --to %2</source>
        <translation>--from %1 is greater than --to %2</translation>
    </message>
    <message>
        <source>--first-byte 只用于 --quick</source>
        <translation>--first-byte is for --quick only</translation>
    </message>
    <message>
        <source>--wait 与 --quick 只能选一个</source>
        <translation>--wait and --quick: choose one</translation>
    </message>
    <message>
        <source>--wait %1：毫秒数为 1 … %2</source>
        <translation>--wait %1: milliseconds 1 … %2</translation>
    </message>
    <message>
        <source>--wait %1：%2 波特时一次查询和它的应答在线路上要 %3 ms</source>
        <translation>--wait %1: at %2 baud a query and its reply take %3 ms on the line</translation>
    </message>
    <message>
        <source>--first-byte %1：毫秒数为 1 … %2</source>
        <translation>--first-byte %1: milliseconds 1 … %2</translation>
    </message>
    <message>
        <source>--format %1：可选 %2</source>
        <translation>--format %1: one of %2</translation>
    </message>
    <message>
        <source>快速搜索：每个地址只等查询在线路上的时间、3.5 个字符的间隔和模块开始应答的时间（--first-byte）；已开始应答的模块有完整的应答时间。应答更晚的模块其地址会按它的延迟重新查询，本波特率其余的地址按 40 ms 等待，所以仍能找到。八个波特率约 90 秒。</source>
        <translation>Quick search: wait per address only the query&apos;s time on the line, the 3.5 characters of silence and the time a module is given to start answering (--first-byte); a module that has started gets its reply&apos;s whole time. The address of a module answering later is asked again with the time it took and the rest of that rate waits 40 ms, so it is still found. About 90 s for the eight rates.</translation>
    </message>
    <message>
        <source>把找到的模块写成线路文件（*.qlixline），主窗口的“打开线路…”和 qlix-2800r-log --line 读它。只在搜索完成时写；写不成时已有的同名文件不变，程序以状态 2 结束。</source>
        <translation>Writes the modules found as a line file (*.qlixline), which the main window&apos;s &quot;Open line…&quot; and qlix-2800r-log --line read. Written only when the search is complete; when it cannot be written, an existing file of that name is left as it was and the program ends with status 2.</translation>
    </message>
    <message>
        <source>串口号 1 … 9（COM1 … COM9，与测试配置软件的对应相同）、设备路径、网络线路的 URL（tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]），或 virtual：演示用的虚拟总线，按真实时间应答。默认 1。</source>
        <translation>Port number 1 … 9 (COM1 … COM9, mapped as the tool maps them), a device path, a network line&apos;s URL (tcp://HOST:PORT, rfc2217://HOST:PORT or mbtcp://HOST[:PORT]), or virtual: the demo&apos;s virtual bus, answering in real time. Default 1.</translation>
    </message>
    <message>
        <source>--save-line：缺少文件名</source>
        <translation>--save-line: the file name is missing</translation>
    </message>
</context>
<context>
    <name>ScanOutput</name>
    <message>
        <source>应答延迟 (ms)</source>
        <translation>Latency (ms)</translation>
    </message>
</context>
<context>
    <name>Scanner</name>
    <message>
        <source>未写入线路文件（型号或波特率不是窗口所用的）：%1
</source>
        <translation>Not written to the line file (a model or rate the windows do not use): %1
</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>线路已保存到 %1：%2 个模块
</source>
        <translation>Line saved to %1: %2 modules
</translation>
    </message>
</context>
</TS>
