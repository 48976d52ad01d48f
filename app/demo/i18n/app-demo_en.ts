<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BusWindow</name>
    <message>
        <source>地址 %1</source>
        <translation>address %1</translation>
    </message>
    <message>
        <source>波特率 %1</source>
        <translation>%1 baud</translation>
    </message>
    <message>
        <source>传感器 %1</source>
        <translation>sensor %1</translation>
    </message>
    <message>
        <source>，</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>计数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>虚拟总线</source>
        <translation>Virtual bus</translation>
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
        <source>电源</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>下次上电后</source>
        <translation>After next power-up</translation>
    </message>
    <message>
        <source>全线断电再上电</source>
        <translation>Power-cycle all</translation>
    </message>
    <message>
        <source>未通电</source>
        <translation>no power</translation>
    </message>
    <message>
        <source>断电</source>
        <translation>Power off</translation>
    </message>
    <message>
        <source>上电</source>
        <translation>Power on</translation>
    </message>
</context>
<context>
    <name>Demo</name>
    <message>
        <source>QLIX-2800R 测试配置软件的演示：每个串口号都接在同一条虚拟总线上，
总线上有每种型号的模拟模块各一个，另有一个窗口列出这些模块，可给模块断电、上电。
不打开任何串口。</source>
        <translation>A demo of the QLIX-2800R test and configuration tool: every port number is wired to the same virtual bus,
which carries one simulated module of each model; another window lists them and powers them off and on.
No serial port is opened.</translation>
    </message>
</context>
</TS>
