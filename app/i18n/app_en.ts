<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>--lang %1：只能是 zh 或 en</source>
        <translation>--lang %1: must be zh or en</translation>
    </message>
    <message>
        <source>界面语言：zh 中文（默认）或 en 英语。</source>
        <translation>Interface language: zh Chinese (default) or en English.</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>Extra arguments: %1</translation>
    </message>
    <message>
        <source>--%1 只能给一次</source>
        <translation>--%1 can be given only once</translation>
    </message>
    <message>
        <source>网络线路（tcp://、rfc2217://、mbtcp://）在每次应答时间上加的网络延迟，固定为 MS 毫秒（0 … %1）；不给时按最近的应答测得。</source>
        <translation>The delay a network line (tcp://, rfc2217://, mbtcp://) adds to every answer&apos;s time, fixed at MS milliseconds (0 … %1); measured from the recent replies when not given.</translation>
    </message>
    <message>
        <source>--network-allowance %1：毫秒数为 0 … %2</source>
        <translation>--network-allowance %1: milliseconds 0 … %2</translation>
    </message>
</context>
<context>
    <name>ToolEntries</name>
    <message>
        <source>每个读取数据的面板都显示通讯状态：应答、无应答、错误的次数，最后一次应答距今多久。</source>
        <translation>Every panel that reads data shows its line status: the counts of replies, missing replies and errors, and how long ago the last reply came.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Qt 的中文翻译未安装，标准按钮显示为英文</source>
        <translation>Qt&apos;s Chinese translation is not installed: the standard buttons are in English</translation>
    </message>
    <message>
        <source>QLIX-2800R 测试配置软件：搜索 RS-485 总线上的模块，测试并配置模块。
串口号 COM1 … COM9 依次对应系统列出的串口（USB 适配器在前）；
--device 为某个串口号指定设备，例如 /dev/serial/by-id/… 或 qlix-2800r-sim 给出的伪终端，
或网络线路：tcp://主机:端口、rfc2217://主机:端口、mbtcp://主机[:端口]。</source>
        <translation>QLIX-2800R test and configuration tool: finds the modules on an RS-485 line, tests and configures them.
Ports COM1 … COM9 are the serial ports the system lists, in turn (USB adapters first);
--device gives a port a device of its own, such as /dev/serial/by-id/… or the pseudo-terminal qlix-2800r-sim prints,
or a network line: tcp://HOST:PORT, rfc2217://HOST:PORT, mbtcp://HOST[:PORT].</translation>
    </message>
    <message>
        <source>串口号 N（1 到 9）使用设备 DEVICE，或 DEVICE 所写的网络线路（URL）；每个串口号可指定一次，可重复。</source>
        <translation>Port N (1 to 9) uses device DEVICE, or the network line DEVICE names (a URL); once per port, repeat for more.</translation>
    </message>
</context>
</TS>
