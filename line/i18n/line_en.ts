<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LineFile</name>
    <message>
        <source>线路文件 (*.%1)</source>
        <translation>Line files (*.%1)</translation>
    </message>
    <message>
        <source>文件不完整，像是被截断了</source>
        <translation>the file is incomplete; it looks cut short</translation>
    </message>
    <message>
        <source>不是线路文件</source>
        <translation>it is not a line file</translation>
    </message>
    <message>
        <source>格式版本缺少或不对</source>
        <translation>its format version is missing or wrong</translation>
    </message>
    <message>
        <source>由较新的版本保存（格式 %1），本程序只读到格式 %2</source>
        <translation>it was saved by a newer version (format %1); this program reads up to format %2</translation>
    </message>
    <message>
        <source>缺少串口或模块列表</source>
        <translation>the port or the list of modules is missing</translation>
    </message>
    <message>
        <source>第 %1 个模块：%2</source>
        <translation>module %1: %2</translation>
    </message>
    <message>
        <source>缺少型号、地址或波特率，或某项的值不对</source>
        <translation>the model, address or baud rate is missing, or a value is wrong</translation>
    </message>
    <message>
        <source>型号 %1 不是本工具的型号</source>
        <translation>model %1 is none of this tool&apos;s models</translation>
    </message>
    <message>
        <source>地址 %1 不在 1–254 之内</source>
        <translation>address %1 is not within 1–254</translation>
    </message>
    <message>
        <source>QLIX-%1R 不用 %2 波特</source>
        <translation>the QLIX-%1R does not run at %2 baud</translation>
    </message>
    <message>
        <source>响应延时 %1 ms 不在 0–%2 ms 之内</source>
        <translation>the response latency of %1 ms is not within 0–%2 ms</translation>
    </message>
    <message>
        <source>通道名称或设置多于它的 %1 个通道</source>
        <translation>more channel names or settings than its %1 channels</translation>
    </message>
    <message>
        <source>第 %1 个和第 %2 个模块的地址和波特率相同（地址 %3，%4 波特）</source>
        <translation>modules %1 and %2 have the same address and baud rate (address %3, %4 baud)</translation>
    </message>
    <message>
        <source>无法打开线路文件 %1：%2</source>
        <translation>Cannot open the line file %1: %2</translation>
    </message>
    <message>
        <source>无法保存线路文件 %1：%2</source>
        <translation>Cannot save the line file %1: %2</translation>
    </message>
</context>
<context>
    <name>LineModule</name>
    <message>
        <source>QLIX-%1R，地址 %2</source>
        <translation>QLIX-%1R, address %2</translation>
    </message>
</context>
<context>
    <name>LineRecorder</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>模块</source>
        <translation>Module</translation>
    </message>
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
        <source>通道</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Shown</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>原始值</source>
        <translation>Raw</translation>
    </message>
</context>
<context>
    <name>PortReopener</name>
    <message>
        <source>%1；每 %2 秒重试打开</source>
        <translation>%1; opening it again every %2 s</translation>
    </message>
    <message>
        <source>COM%1 (%2)：已重新打开</source>
        <translation>COM%1 (%2): open again</translation>
    </message>
</context>
</TS>
