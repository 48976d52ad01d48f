<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TrendWindow</name>
    <message>
        <source>1 分钟</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>5 分钟</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 分钟</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>30 分钟</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 小时</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>6 小时</source>
        <translation>6 hours</translation>
    </message>
    <message>
        <source>24 小时</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>时间范围</source>
        <translation>Time span</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>冻结画面；读数照常记录</source>
        <translation>Freezes the view; readings are still recorded</translation>
    </message>
    <message>
        <source>回到所选时间范围并跟随最新读数</source>
        <translation>Back to the span chosen, following the latest reading</translation>
    </message>
    <message>
        <source>滚轮缩放，拖动平移，点击图例显示或隐藏通道</source>
        <translation>The wheel zooms, a drag pans, a click on the legend shows or hides a channel</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>趋势</source>
        <translation>Trend</translation>
    </message>
</context>
</TS>
