<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BusServer</name>
    <message>
        <source>已关闭</source>
        <translation>closed</translation>
    </message>
</context>
<context>
    <name>LineDevice</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>伪终端</source>
        <translation>pseudo-terminal</translation>
    </message>
    <message>
        <source>伪终端 %1</source>
        <translation>the pseudo-terminal %1</translation>
    </message>
    <message>
        <source>%1：系统控制台，从不作为线路提供</source>
        <translation>%1: the system console, never served as a line</translation>
    </message>
    <message>
        <source>%1：端口被其他程序占用</source>
        <translation>%1: the port is in use by another program</translation>
    </message>
</context>
<context>
    <name>LineSpeed</name>
    <message>
        <source>无法以 %1 波特运行：%2</source>
        <translation>cannot run at %1 baud: %2</translation>
    </message>
    <message>
        <source>无法以 %1 波特运行：驱动设置的是 %2</source>
        <translation>cannot run at %1 baud: the driver set %2</translation>
    </message>
</context>
<context>
    <name>NetBusServer</name>
    <message>
        <source>TCP 端口 %1：%2</source>
        <translation>TCP port %1: %2</translation>
    </message>
</context>
<context>
    <name>ServerOptions</name>
    <message>
        <source>--rate %1：模块只用 8 个数据位、无校验、1 个停止位；请给出 RATE 或 RATE,n,8,1</source>
        <translation>--rate %1: the modules talk 8 data bits, no parity, 1 stop bit; give RATE or RATE,n,8,1</translation>
    </message>
    <message>
        <source>--rate %1：没有模块以 %2 波特运行</source>
        <translation>--rate %1: no module runs at %2 baud</translation>
    </message>
    <message>
        <source>--module %1：%2</source>
        <translation>--module %1: %2</translation>
    </message>
    <message>
        <source>--module %1：%2 已在地址 %3、%4 波特；两个模块会同时应答</source>
        <translation>--module %1: %2 is at address %3, %4 baud already; the two would answer together</translation>
    </message>
    <message>
        <source>--latency %1：毫秒数为 0 到 %2</source>
        <translation>--latency %1: milliseconds 0 to %2</translation>
    </message>
    <message>
        <source>延迟需要 --real-time：没有它，每个应答都立即到来</source>
        <translation>a latency needs --real-time: without it every reply comes at once</translation>
    </message>
    <message>
        <source>--%1 %2：TCP 端口为 0 到 65535（0：任一空闲端口）</source>
        <translation>--%1 %2: the TCP port is 0 to 65535 (0: any free port)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>在新的伪终端上提供模拟的 QLIX 模块，并在标准输出的第一行印出它的路径。在伪终端上，
模块按主站在其上设置的速率听取请求（主站设置之前按 --rate），28800 也可以。给出 DEVICE
（例如 socat 所建一对伪终端的一端）时，模块按 --rate 听取。一个请求是该速率下两段长于
3.5 个字符的静默之间的字节（19200 波特以上为 1.75 ms）。</source>
        <translation>Serves simulated QLIX modules on a new pseudo-terminal and prints its path on the first
line of standard output. On the pseudo-terminal the modules hear requests at the speed
the master sets on it (until it sets one: --rate), 28800 included. With DEVICE, for
example one end of a socat pair, they hear at --rate. A request is the bytes between two
silences of more than 3.5 characters at that speed (1.75 ms above 19200 baud).</translation>
    </message>
    <message>
        <source>一个模块 MODEL:ADDRESS:RATE[:LATENCY]，例如 2412:6:9600，或在请求后 30 ms 应答的 2412:6:9600:30；可重复，每个模块有自己的地址和波特率。默认：每种型号一个，与演示相同。</source>
        <translation>A module MODEL:ADDRESS:RATE[:LATENCY], e.g. 2412:6:9600 or, answering 30 ms after a request, 2412:6:9600:30; repeat for more, each at an address and rate of its own. Default: one of each model, as in the demo.</translation>
    </message>
    <message>
        <source>线路速率，RATE 或 RATE,n,8,1（默认 9600）。</source>
        <translation>The line rate, RATE or RATE,n,8,1 (default 9600).</translation>
    </message>
    <message>
        <source>按真实线路的节奏应答：模块在请求的最后一个字节之后 3 ms（它的延迟）开始应答，应答的字节按线路速率到来，每毫秒交出一次，与低延迟模式下的 USB 适配器相同。</source>
        <translation>Pace replies as on a real line: a module starts answering 3 ms (its latency) after the request&apos;s last byte, and its bytes come at the line rate, handed over every millisecond as a USB adapter in low-latency mode does.</translation>
    </message>
    <message>
        <source>与 --real-time 一起用：每个没有自己延迟（MODEL:ADDRESS:RATE:LATENCY）的模块在请求之后 MS 毫秒开始应答，0 到 1000。</source>
        <translation>With --real-time, every module without a latency of its own (MODEL:ADDRESS:RATE:LATENCY) starts answering MS milliseconds after the request, 0 to 1000.</translation>
    </message>
    <message>
        <source>提供这个设备，而不是新的伪终端。</source>
        <translation>Serve this device instead of a new pseudo-terminal.</translation>
    </message>
    <message>
        <source>最多一个设备</source>
        <translation>one device at most</translation>
    </message>
    <message>
        <source>QLIX-%1R，地址 %2，%3 波特</source>
        <translation>QLIX-%1R at address %2, %3 baud</translation>
    </message>
    <message>
        <source>，请求后 %1 ms 应答</source>
        <translation>, answering %1 ms after a request</translation>
    </message>
    <message>
        <source>同时在 TCP 端口 PORT 上像串口服务器一样提供模块：RTU 帧原样收发，线路速率为 --rate。PORT 为 0 时选一个空闲端口。印出的第二行起是每个网络端口的 URL。</source>
        <translation>Also serve the modules on TCP port PORT as a serial server does: RTU frames as they are, the line at --rate. PORT 0 picks a free port. From the second line on, the output gives the URL of each network port.</translation>
    </message>
    <message>
        <source>同时在 TCP 端口 PORT 上像 Modbus 的 TCP 网关一样提供模块：单元号即地址，没有模块应答时回答异常 0x0B，线路速率为 --rate。PORT 为 0 时选一个空闲端口。</source>
        <translation>Also serve the modules on TCP port PORT as a Modbus TCP gateway does: the unit id is the address, exception 0x0B when no module answers, the line at --rate. PORT 0 picks a free port.</translation>
    </message>
</context>
</TS>
