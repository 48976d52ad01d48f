<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AboutWindow</name>
    <message>
        <source>1、按照产品手册正确连接设备；</source>
        <translation>1. Connect the devices as the product manual shows;</translation>
    </message>
    <message>
        <source>2、设备上电，红色指示灯闪烁，设备运行正常；</source>
        <translation>2. Power the devices on: a flashing red indicator means the device runs normally;</translation>
    </message>
    <message>
        <source>3、运行QLIX-2800R.exe测试配置软件；</source>
        <translation>3. Run the QLIX-2800R.exe test and configuration tool;</translation>
    </message>
    <message>
        <source>5、搜索设备，进行测试、配置。</source>
        <translation>5. Search for the devices, then test and configure them.</translation>
    </message>
    <message>
        <source>QLIX-2800R 测试配置软件</source>
        <translation>QLIX-2800R test and configuration tool</translation>
    </message>
    <message>
        <source>技术支持：请联系您的设备供应商</source>
        <translation>Support: please contact your device supplier</translation>
    </message>
    <message>
        <source>详细说明：请参阅随设备提供的产品手册</source>
        <translation>Details: see the product manual supplied with the device</translation>
    </message>
    <message>
        <source>退    出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>操作说明</source>
        <translation>Instructions</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>停    止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>未搜索到设备！</source>
        <translation>No device found!</translation>
    </message>
    <message>
        <source>  串口配置  </source>
        <translation>  Port settings  </translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>打    开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source> 搜索状态 </source>
        <translation> Search status </translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>搜    索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&gt;&gt;测    试&lt;&lt;</source>
        <translation>&gt;&gt;Test&lt;&lt;</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>退    出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>QLIX-2800R测试配置软件 V6.0(Tarnwick)</source>
        <translation>QLIX-2800R Test and Configuration V6.0(Tarnwick)</translation>
    </message>
    <message>
        <source>主窗口</source>
        <translation>the main window</translation>
    </message>
    <message>
        <source>快速搜索</source>
        <translation>Quick search</translation>
    </message>
    <message>
        <source>关    闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>继    续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>导出结果…</source>
        <translation>Export results…</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>网络端口…</source>
        <translation>Network port…</translation>
    </message>
</context>
<context>
    <name>NetworkPortDialog</name>
    <message>
        <source>网络端口</source>
        <translation>Network port</translation>
    </message>
    <message>
        <source>COM%1（现为 %2）</source>
        <translation>COM%1 (now %2)</translation>
    </message>
    <message>
        <source>网络地址</source>
        <translation>Network address</translation>
    </message>
    <message>
        <source>作为串口号</source>
        <translation>As port</translation>
    </message>
    <message>
        <source>tcp://主机:端口：透明传输的串口服务器，波特率由服务器设定
rfc2217://主机:端口：支持 RFC 2217 的串口服务器，波特率由本工具设定
mbtcp://主机[:端口]：Modbus TCP 网关，端口默认 502，波特率由网关设定</source>
        <translation>tcp://HOST:PORT: a raw serial server, its rate set by the server
rfc2217://HOST:PORT: a serial server with RFC 2217, its rate set by this tool
mbtcp://HOST[:PORT]: a Modbus TCP gateway, port 502 by default, its rate set by the gateway</translation>
    </message>
</context>
<context>
    <name>ProgramInfoWindow</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>（未知）</source>
        <translation>(unknown)</translation>
    </message>
    <message>
        <source>许可证：GPL-3.0-or-later，全文见 /usr/share/doc/qlix-2800r/copyright 或源代码中的 LICENSE</source>
        <translation>Licence: GPL-3.0-or-later, in full in /usr/share/doc/qlix-2800r/copyright or LICENSE in the sources</translation>
    </message>
    <message>
        <source>Qt %1</source>
        <translation>Qt %1</translation>
    </message>
    <message>
        <source>语言：启动时用 --lang zh（中文，默认）或 --lang en（英文）选择</source>
        <translation>Language: chosen at start with --lang zh (Chinese, the default) or --lang en (English)</translation>
    </message>
</context>
<context>
    <name>ResultTable</name>
    <message>
        <source>序    号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>型    号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>地    址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>波 特 率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>型号代码</source>
        <translation>Model code</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
</context>
<context>
    <name>ResultsGrid</name>
    <message>
        <source>导出 CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>搜索结果.csv</source>
        <translation>search-results.csv</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>导出 CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
</context>
<context>
    <name>SearchRun</name>
    <message>
        <source>COM%1 (%2) 的波特率由服务器设定：搜索只用 %3 波特</source>
        <translation>COM%1 (%2) runs at the rate its server sets: the search uses %3 baud only</translation>
    </message>
</context>
</TS>
