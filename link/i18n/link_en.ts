<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CommPort</name>
    <message>
        <source>端口未打开</source>
        <translation>port not open</translation>
    </message>
    <message>
        <source>COM%1 (%2)：%3</source>
        <translation>COM%1 (%2): %3</translation>
    </message>
    <message>
        <source>该线路的波特率由服务器设定（%1），本工具不能改为 %2</source>
        <translation>the line&apos;s rate is set by its server (%1); the tool cannot change it to %2</translation>
    </message>
</context>
<context>
    <name>DeviceOption</name>
    <message>
        <source>--device %1：须写作 N=设备，N 为端口号 1 到 9</source>
        <translation>--device %1: write it as N=DEVICE, N a port number 1 to 9</translation>
    </message>
    <message>
        <source>--device %1：缺少设备，须写作 N=设备</source>
        <translation>--device %1: no device; write it as N=DEVICE</translation>
    </message>
    <message>
        <source>--device %1：端口 COM%2 已经指定过设备</source>
        <translation>--device %1: port COM%2 has a device already</translation>
    </message>
    <message>
        <source>--device %1：%2</source>
        <translation>--device %1: %2</translation>
    </message>
</context>
<context>
    <name>DevicePort</name>
    <message>
        <source>没有这个端口</source>
        <translation>no such port</translation>
    </message>
    <message>
        <source>这是系统控制台，不能用作通讯端口</source>
        <translation>this is the system console, not a port for the line</translation>
    </message>
    <message>
        <source>端口被其他程序占用</source>
        <translation>the port is in use by another program</translation>
    </message>
    <message>
        <source>没有权限：用户须属于 dialout 组</source>
        <translation>permission denied: the user must belong to the dialout group</translation>
    </message>
    <message>
        <source>不支持的波特率 %1</source>
        <translation>unsupported baud rate %1</translation>
    </message>
    <message>
        <source>不支持的通讯参数“%1”：总线固定为 n,8,1</source>
        <translation>unsupported settings “%1”: the line is always n,8,1</translation>
    </message>
    <message>
        <source>设备不接受通讯参数 %1（%2）</source>
        <translation>the device refuses the settings %1 (%2)</translation>
    </message>
    <message>
        <source>写入失败：%1</source>
        <translation>write failed: %1</translation>
    </message>
    <message>
        <source>适配器已拔出或停止响应</source>
        <translation>the adapter was unplugged or stopped responding</translation>
    </message>
    <message>
        <source>适配器未能发出全部待发数据，端口已关闭</source>
        <translation>the adapter did not send everything queued; the port is closed</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>设备上没有空间</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>超出磁盘限额</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>权限不够</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>没有那个文件或目录</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <source>输入/输出错误</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>文件过大</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>管道已断开：读取的程序已结束</source>
        <translation>broken pipe: the program reading it has ended</translation>
    </message>
</context>
<context>
    <name>FrameSummary</name>
    <message>
        <source>线圈</source>
        <translation>coils</translation>
    </message>
    <message>
        <source>离散输入</source>
        <translation>discrete inputs</translation>
    </message>
    <message>
        <source>保持寄存器</source>
        <translation>holding registers</translation>
    </message>
    <message>
        <source>输入寄存器</source>
        <translation>input registers</translation>
    </message>
    <message>
        <source>非法功能</source>
        <translation>illegal function</translation>
    </message>
    <message>
        <source>非法数据地址</source>
        <translation>illegal data address</translation>
    </message>
    <message>
        <source>非法数据值</source>
        <translation>illegal data value</translation>
    </message>
    <message>
        <source>从站设备故障</source>
        <translation>slave device failure</translation>
    </message>
    <message>
        <source>确认，从站正在处理</source>
        <translation>acknowledge, the slave is processing</translation>
    </message>
    <message>
        <source>从站设备忙</source>
        <translation>slave device busy</translation>
    </message>
    <message>
        <source>存储奇偶性差错</source>
        <translation>memory parity error</translation>
    </message>
    <message>
        <source>网关路径不可用</source>
        <translation>gateway path unavailable</translation>
    </message>
    <message>
        <source>网关目标设备未响应</source>
        <translation>gateway target device failed to respond</translation>
    </message>
    <message>
        <source>广播，%1</source>
        <translation>Broadcast, %1</translation>
    </message>
    <message>
        <source>地址 %1，%2</source>
        <translation>Address %1, %2</translation>
    </message>
    <message>
        <source>%1不完整：应为 %2 字节，收到 %3 字节</source>
        <translation>%1 incomplete: %2 bytes expected, %3 received</translation>
    </message>
    <message>
        <source>%1（%2 个）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1～%2（%3 个）</source>
        <translation>%1-%2 (%3)</translation>
    </message>
    <message>
        <source>写寄存器 %1 = %2（0x%3）</source>
        <translation>write register %1 = %2 (0x%3)</translation>
    </message>
    <message>
        <source>写线圈 %1 = %2</source>
        <translation>write coil %1 = %2</translation>
    </message>
    <message>
        <source>写线圈 %1，无效的值 0x%2</source>
        <translation>write coil %1, invalid value 0x%2</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>registers</translation>
    </message>
    <message>
        <source>写%1 %2</source>
        <translation>write %1 %2</translation>
    </message>
    <message>
        <source>全为 0</source>
        <translation>all 0</translation>
    </message>
    <message>
        <source>为 1：%1</source>
        <translation>1 at %1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>请求</source>
        <translation>request</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>zTOR 查询</source>
        <translation>zTOR query</translation>
    </message>
    <message>
        <source>读%1 %2</source>
        <translation>read %1 %2</translation>
    </message>
    <message>
        <source>功能码 %1</source>
        <translation>function %1</translation>
    </message>
    <message>
        <source>%1 %2 位，%3</source>
        <translation>%1, %2 bits, %3</translation>
    </message>
    <message>
        <source>%1 %2 个：%3</source>
        <translation>%2 %1: %3</translation>
    </message>
    <message>
        <source>异常应答</source>
        <translation>exception reply</translation>
    </message>
    <message>
        <source>%1应答</source>
        <translation>%1 reply</translation>
    </message>
    <message>
        <source>回显</source>
        <translation>echo</translation>
    </message>
    <message>
        <source>回显：%1</source>
        <translation>echo: %1</translation>
    </message>
    <message>
        <source>，多 %1 字节</source>
        <translation>, %1 bytes extra</translation>
    </message>
    <message>
        <source>未知异常码</source>
        <translation>unknown exception code</translation>
    </message>
    <message>
        <source>只有 %1 字节，无法解析</source>
        <translation>only %1 bytes, too short to read</translation>
    </message>
    <message>
        <source>异常应答（功能码 %1）：%2</source>
        <translation>exception reply (function %1): %2</translation>
    </message>
</context>
<context>
    <name>ModbusTcpPort</name>
    <message>
        <source>%1 字节的帧不能经 Modbus TCP 发出</source>
        <translation>a frame of %1 bytes cannot go over Modbus TCP</translation>
    </message>
    <message>
        <source>网关发来的报文头不合规（%1）</source>
        <translation>the gateway sent an invalid header (%1)</translation>
    </message>
    <message>
        <source>网关发来的报文在 %1 毫秒内没有发完</source>
        <translation>the gateway did not finish a frame within %1 ms</translation>
    </message>
</context>
<context>
    <name>NetLine</name>
    <message>
        <source>“%1”不是网络端口（%2）：须写作 tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]</source>
        <translation>“%1” is no network port (%2): write tcp://HOST:PORT, rfc2217://HOST:PORT or mbtcp://HOST[:PORT]</translation>
    </message>
    <message>
        <source>缺少“://”</source>
        <translation>no “://”</translation>
    </message>
    <message>
        <source>不认识的类型“%1”</source>
        <translation>unknown kind “%1”</translation>
    </message>
    <message>
        <source>IPv6 地址缺少“]”</source>
        <translation>the IPv6 address lacks its “]”</translation>
    </message>
    <message>
        <source>地址后只能是“:端口”</source>
        <translation>only “:PORT” may follow the address</translation>
    </message>
    <message>
        <source>缺少端口号</source>
        <translation>no port number</translation>
    </message>
    <message>
        <source>IPv6 地址须写在“[]”中</source>
        <translation>an IPv6 address goes in “[]”</translation>
    </message>
    <message>
        <source>缺少主机</source>
        <translation>no host</translation>
    </message>
    <message>
        <source>主机名“%1”含有不允许的字符</source>
        <translation>the host name “%1” holds characters a host name cannot</translation>
    </message>
    <message>
        <source>端口号须为 1 … 65535</source>
        <translation>the port number must be 1 … 65535</translation>
    </message>
</context>
<context>
    <name>NetPort</name>
    <message>
        <source>找不到主机 %1</source>
        <translation>host %1 not found</translation>
    </message>
    <message>
        <source>%1 拒绝连接：端口 %2 上没有服务</source>
        <translation>%1 refused the connection: nothing serves port %2</translation>
    </message>
    <message>
        <source>服务器关闭了连接</source>
        <translation>the server closed the connection</translation>
    </message>
    <message>
        <source>与服务器的连接中断（%1）</source>
        <translation>the connection to the server was lost (%1)</translation>
    </message>
    <message>
        <source>%1 秒内未能连接到服务器</source>
        <translation>could not connect to the server within %1 s</translation>
    </message>
    <message>
        <source>服务器 %1 秒内没有完成协商</source>
        <translation>the server did not finish the negotiation within %1 s</translation>
    </message>
    <message>
        <source>网络错误（%1）</source>
        <translation>network error (%1)</translation>
    </message>
    <message>
        <source>连接尚未就绪，待发的数据未能发出</source>
        <translation>the connection was not ready yet; the queued data was not sent</translation>
    </message>
</context>
<context>
    <name>NetworkLines</name>
    <message>
        <source>COM1 … COM%1 都已对应设备，没有串口号可以给 %2</source>
        <translation>COM1 … COM%1 all have a device: no port number is left for %2</translation>
    </message>
</context>
<context>
    <name>PortMap</name>
    <message>
        <source>没有设备</source>
        <translation>no device</translation>
    </message>
</context>
<context>
    <name>Rfc2217Port</name>
    <message>
        <source>服务器不接受二进制传输</source>
        <translation>the server refuses binary transmission</translation>
    </message>
    <message>
        <source>服务器不支持 RFC 2217 串口控制</source>
        <translation>the server does not support RFC 2217 COM port control</translation>
    </message>
    <message>
        <source>服务器不接受波特率 %1（回答 %2）</source>
        <translation>the server refuses the rate %1 (it answered %2)</translation>
    </message>
    <message>
        <source>服务器不接受 8 个数据位、无校验、1 个停止位</source>
        <translation>the server refuses 8 data bits, no parity, 1 stop bit</translation>
    </message>
    <message>
        <source>服务器发来的 Telnet 序列无效（%1）</source>
        <translation>the server sent an invalid Telnet sequence (%1)</translation>
    </message>
</context>
<context>
    <name>SerialPortFactory</name>
    <message>
        <source>%1 (系统控制台，不可用)</source>
        <translation>%1 (system console, not usable)</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>%1 不是普通文件，不能用保存替换它</source>
        <translation>%1 is not a regular file: a save may not replace it</translation>
    </message>
</context>
</TS>
