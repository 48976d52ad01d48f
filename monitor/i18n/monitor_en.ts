<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TrafficModel</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Dir</translation>
    </message>
    <message>
        <source>报文</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>解析</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>CRC 正确</source>
        <translation>CRC OK</translation>
    </message>
    <message>
        <source>CRC 错误</source>
        <translation>CRC error</translation>
    </message>
    <message>
        <source>截断</source>
        <translation>Cut short</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Tx</translation>
    </message>
    <message>
        <source>接收</source>
        <translation>Rx</translation>
    </message>
    <message>
        <source>非本次请求的应答</source>
        <translation>not an answer to the request</translation>
    </message>
    <message>
        <source>MBAP 正确</source>
        <translation>MBAP correct</translation>
    </message>
    <message>
        <source>MBAP 错误</source>
        <translation>MBAP wrong</translation>
    </message>
    <message>
        <source>协议 %1，</source>
        <translation>protocol %1, </translation>
    </message>
    <message>
        <source>MBAP 事务 %1，%2长度 %3，单元 %4；%5</source>
        <extracomment>the MBAP header of a Modbus TCP frame, then the frame&apos;s summary; %2 is &quot;协议 N，&quot; or nothing</extracomment>
        <translation>MBAP transaction %1, %2length %3, unit %4; %5</translation>
    </message>
</context>
<context>
    <name>TrafficMonitor</name>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>通讯监视-%1.txt</source>
        <translation>traffic-%1.txt</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>无法保存到 %1：%2</source>
        <translation>Cannot save to %1: %2</translation>
    </message>
    <message>
        <source>已暂停，未显示 %1 帧</source>
        <translation>Paused, %1 frames not shown</translation>
    </message>
    <message>
        <source>共 %1 帧（保留最近 %2 帧）</source>
        <translation>%1 frames (the last %2 kept)</translation>
    </message>
    <message>
        <source>通讯监视</source>
        <translation>Traffic monitor</translation>
    </message>
</context>
</TS>
