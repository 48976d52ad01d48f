<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LineFiles</name>
    <message>
        <source>保存线路…</source>
        <translation>Save line…</translation>
    </message>
    <message>
        <source>打开线路…</source>
        <translation>Open line…</translation>
    </message>
    <message>
        <source>保存线路</source>
        <translation>Save line</translation>
    </message>
    <message>
        <source>打开线路</source>
        <translation>Open line</translation>
    </message>
</context>
<context>
    <name>LineTableModel</name>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>输出模块</source>
        <translation>Output module</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>单位：%1</source>
        <translation>Unit: %1</translation>
    </message>
    <message>
        <source>波特率 %1 与服务器的 %2 不同，无法访问</source>
        <translation>Rate %1 is not the server&apos;s %2: cannot be reached</translation>
    </message>
</context>
<context>
    <name>LineView</name>
    <message>
        <source>尽快</source>
        <translation>As fast as possible</translation>
    </message>
    <message>
        <source>周期 (ms)</source>
        <translation>Period (ms)</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>周期“%1”无效：请输入毫秒数，或选“%2”</source>
        <translation>Period &quot;%1&quot; is not valid: type milliseconds, or choose &quot;%2&quot;</translation>
    </message>
    <message>
        <source>周期 %1 ms 短于线路允许的最短周期 %2 ms</source>
        <translation>A period of %1 ms is shorter than the line allows: at least %2 ms</translation>
    </message>
    <message>
        <source>“%1”，或一个周期的毫秒数，至少 %2 ms</source>
        <translation>&quot;%1&quot;, or a period in milliseconds, at least %2 ms</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>记录整条线路</source>
        <translation>Record the whole line</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>请先在通道的格子里勾选要看趋势的通道</source>
        <translation>First tick the channels to trend, in their cells</translation>
    </message>
    <message>
        <source>面板打开中，已暂停</source>
        <translation>Paused while a panel is open</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>第 %1 轮 · 最短周期 %2 ms</source>
        <translation>Cycle %1 · shortest period %2 ms</translation>
    </message>
    <message>
        <source>● %1 · %2</source>
        <translation>● %1 · %2</translation>
    </message>
    <message>
        <source>正在记录到 %1</source>
        <translation>Recording to %1</translation>
    </message>
    <message>
        <source>线路总览</source>
        <translation>Line overview</translation>
    </message>
    <message>
        <source>端口故障，每 %1 秒重试</source>
        <translation>Port failed, retrying every %1 s</translation>
    </message>
</context>
</TS>
