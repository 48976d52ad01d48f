<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConsoleAnswer</name>
    <message>
        <source>广播已发出，不等待应答</source>
        <translation>Broadcast sent; no reply is awaited</translation>
    </message>
    <message>
        <source>写入成功，回显正确，用时 %1 ms</source>
        <translation>Written, echo correct, in %1 ms</translation>
    </message>
    <message>
        <source>应答正确，用时 %1 ms</source>
        <translation>Reply correct, in %1 ms</translation>
    </message>
    <message>
        <source>无应答：%1 ms 内没有收到应答</source>
        <translation>No reply within %1 ms</translation>
    </message>
    <message>
        <source>应答 CRC 错误</source>
        <translation>Reply CRC wrong</translation>
    </message>
    <message>
        <source>应答长度不对：收到 %1 字节，应为 %2 字节</source>
        <translation>Reply of the wrong length: %1 bytes received, %2 expected</translation>
    </message>
    <message>
        <source>应答与请求不符：从站地址、功能码或回显不同</source>
        <translation>Reply does not match the request: another slave address, function or echo</translation>
    </message>
    <message>
        <source>异常应答：%1</source>
        <translation>Exception reply: %1</translation>
    </message>
</context>
<context>
    <name>ConsoleFunction</name>
    <message>
        <source>读线圈</source>
        <translation>Read coils</translation>
    </message>
    <message>
        <source>读离散输入</source>
        <translation>Read discrete inputs</translation>
    </message>
    <message>
        <source>读保持寄存器</source>
        <translation>Read holding registers</translation>
    </message>
    <message>
        <source>读输入寄存器</source>
        <translation>Read input registers</translation>
    </message>
    <message>
        <source>写单个线圈</source>
        <translation>Write single coil</translation>
    </message>
    <message>
        <source>写单个寄存器</source>
        <translation>Write single register</translation>
    </message>
    <message>
        <source>写多个线圈</source>
        <translation>Write multiple coils</translation>
    </message>
    <message>
        <source>写多个寄存器</source>
        <translation>Write multiple registers</translation>
    </message>
</context>
<context>
    <name>ConsoleLine</name>
    <message>
        <source>COM%1 已由%2%3打开，请先关闭</source>
        <extracomment>%2 is a blank before a holder that begins with a Latin letter, %3 the holder (&quot;主窗口&quot;)</extracomment>
        <translation>COM%1 is open in%2%3: close it there first</translation>
    </message>
    <message>
        <source>寄存器读写</source>
        <extracomment>the console, as &quot;COM1 is open in …&quot; names it</extracomment>
        <translation>the register console</translation>
    </message>
</context>
<context>
    <name>ConsoleRequest</name>
    <message>
        <source>十进制、0x 开头的十六进制或 0b 开头的二进制</source>
        <translation>decimal, hex after 0x or binary after 0b</translation>
    </message>
    <message>
        <source>线圈的值为 0 或 1</source>
        <translation>a coil takes 0 or 1</translation>
    </message>
    <message>
        <source>寄存器的值为 -32768 到 65535 之间的数，可写%1</source>
        <translation>a register takes a number from -32768 to 65535, in %1</translation>
    </message>
    <message>
        <source>多个值以空格或逗号分隔</source>
        <translation>several values separated by blanks or commas</translation>
    </message>
    <message>
        <source>写入值为空：%1，%2。</source>
        <translation>No value to write: %1; %2.</translation>
    </message>
    <message>
        <source>写入值%1无效：%2，%3。</source>
        <translation>Value %1 is not valid: %2; %3.</translation>
    </message>
    <message>
        <source>从站地址%1无效：请输入 0 到 255 之间的整数（0 为广播，只用于写）。</source>
        <translation>Slave address %1 is not valid: enter a whole number from 0 to 255 (0 is a broadcast, for writes only).</translation>
    </message>
    <message>
        <source>从站地址 0 是广播，没有从站应答：%1请用 1 到 255 之间的地址。</source>
        <translation>Slave address 0 is a broadcast, which no slave answers: for %1 use an address from 1 to 255.</translation>
    </message>
    <message>
        <source>起始地址%1无效：请输入 0 到 65535 之间的数，可写%2。</source>
        <translation>Start address %1 is not valid: enter a number from 0 to 65535, in %2.</translation>
    </message>
    <message>
        <source>数量%1无效：%2一次为 1 到 %3 个。</source>
        <translation>Count %1 is not valid: %2 takes 1 to %3 at a time.</translation>
    </message>
    <message>
        <source>起始地址 %1 起的 %2 个超出了地址 65535：请减小起始地址或数量。</source>
        <translation>%2 items from address %1 go past address 65535: lower the start address or the count.</translation>
    </message>
    <message>
        <source>%1只写一个值：请只输入 1 个值（现有 %2 个）。</source>
        <translation>%1 writes one value: enter 1 value only (there are %2).</translation>
    </message>
    <message>
        <source>写入值有 %1 个，数量为 %2：请输入 1 个值（写到每个地址）或 %2 个值。</source>
        <translation>There are %1 values for a count of %2: enter 1 value (written to every address) or %2 values.</translation>
    </message>
</context>
<context>
    <name>RegisterConsole</name>
    <message>
        <source>从站 %1</source>
        <translation>slave %1</translation>
    </message>
    <message>
        <source>起始 %1</source>
        <translation>start %1</translation>
    </message>
    <message>
        <source>数量 %1</source>
        <translation>count %1</translation>
    </message>
    <message>
        <source>值 %1</source>
        <translation>values %1</translation>
    </message>
    <message>
        <source>0 到 255；0 为广播，只用于写，没有应答</source>
        <translation>0 to 255; 0 is a broadcast, for writes only, with no reply</translation>
    </message>
    <message>
        <source>0 到 65535，协议地址（从 0 起）；可写十进制或 0x 开头的十六进制</source>
        <translation>0 to 65535, the protocol address (from 0); decimal, or hex after 0x</translation>
    </message>
    <message>
        <source>例如 100 0x1F 0b101；一个值写到每个地址</source>
        <translation>e.g. 100 0x1F 0b101; one value goes to every address</translation>
    </message>
    <message>
        <source>十进制、0x 开头的十六进制或 0b 开头的二进制，多个值以空格或逗号分隔；线圈写 0 或 1</source>
        <translation>Decimal, hex after 0x or binary after 0b, several separated by blanks or commas; 0 or 1 for coils</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>循环发送的周期，毫秒；不短于这个请求一问一答的时间</source>
        <translation>The loop&apos;s period in milliseconds; no shorter than this request and its reply take</translation>
    </message>
    <message>
        <source>请求</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>从站地址</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>功能码</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>起始地址</source>
        <translation>Start address</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>写入值</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>填好请求后按“发送”发送一次，或按“循环”按周期发送</source>
        <translation>Fill in the request, then Send sends it once and Loop every period</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>应答</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>显示为</source>
        <translation>Show as</translation>
    </message>
    <message>
        <source>单击一条请求，把它填回上面的请求栏</source>
        <translation>Click a request to fill it back into the request above</translation>
    </message>
    <message>
        <source>本次运行的请求</source>
        <translation>Requests of this run</translation>
    </message>
    <message>
        <source>报文（十六进制）</source>
        <translation>Frames (hex)</translation>
    </message>
    <message>
        <source>循环周期%1无效：请输入 %2 到 %3 之间的毫秒数（%4 波特下这个请求一问一答要 %2 ms）。</source>
        <translation>Loop period %1 is not valid: enter %2 to %3 milliseconds (at %4 baud this request and its reply take %2 ms).</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>发送 %1 次，成功 %2 次</source>
        <translation>Sent %1, succeeded %2</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>寄存器读写</source>
        <translation>Register console</translation>
    </message>
</context>
<context>
    <name>ValueViews</name>
    <message>
        <source>无符号十进制</source>
        <translation>Unsigned decimal</translation>
    </message>
    <message>
        <source>有符号十进制</source>
        <translation>Signed decimal</translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>二进制</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>32 位浮点（高字在前）</source>
        <translation>32-bit float, high word first</translation>
    </message>
    <message>
        <source>32 位浮点（低字在前）</source>
        <translation>32-bit float, low word first</translation>
    </message>
    <message>
        <source>32 位整数（高字在前）</source>
        <translation>32-bit integer, high word first</translation>
    </message>
    <message>
        <source>32 位整数（低字在前）</source>
        <translation>32-bit integer, low word first</translation>
    </message>
    <message>
        <source>（缺下一个寄存器）</source>
        <translation>(next register missing)</translation>
    </message>
    <message>
        <source>%1～%2</source>
        <translation>%1-%2</translation>
    </message>
</context>
</TS>
