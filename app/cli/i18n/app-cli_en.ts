<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LineOption</name>
    <message>
        <source>--port %1：串口号为 1 … %2</source>
        <translation>--port %1: the port number is 1 … %2</translation>
    </message>
    <message>
        <source>--port：缺少串口号或设备</source>
        <translation>--port: no port number or device</translation>
    </message>
    <message>
        <source>--port：%1</source>
        <translation>--port: %1</translation>
    </message>
</context>
</TS>
