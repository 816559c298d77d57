<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Qt's own texts that this window can show, in Simplified Chinese: the
     standard context menus of the query box and the result view (and of a
     message's selectable text), the result view's scroll bars, and the
     buttons of the program's message boxes. Built into both programs; where
     the system has Qt's own translation (Linux), that one comes first. -->
<TS version="2.1" language="zh_CN">
<context>
    <name>QLineEdit</name>
    <message><source>&amp;Undo</source><translation>撤销(&amp;U)</translation></message>
    <message><source>&amp;Redo</source><translation>重做(&amp;R)</translation></message>
    <message><source>Cu&amp;t</source><translation>剪切(&amp;T)</translation></message>
    <message><source>&amp;Copy</source><translation>复制(&amp;C)</translation></message>
    <message><source>&amp;Paste</source><translation>粘贴(&amp;P)</translation></message>
    <message><source>Delete</source><translation>删除</translation></message>
    <message><source>Select All</source><translation>全选</translation></message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message><source>&amp;Undo</source><translation>撤销(&amp;U)</translation></message>
    <message><source>&amp;Redo</source><translation>重做(&amp;R)</translation></message>
    <message><source>Cu&amp;t</source><translation>剪切(&amp;T)</translation></message>
    <message><source>&amp;Copy</source><translation>复制(&amp;C)</translation></message>
    <message><source>Copy &amp;Link Location</source><translation>复制链接地址(&amp;L)</translation></message>
    <message><source>&amp;Paste</source><translation>粘贴(&amp;P)</translation></message>
    <message><source>Delete</source><translation>删除</translation></message>
    <message><source>Select All</source><translation>全选</translation></message>
</context>
<context>
    <name>QUnicodeControlCharacterMenu</name>
    <message><source>Insert Unicode control character</source><translation>插入 Unicode 控制字符</translation></message>
    <message><source>LRM Left-to-right mark</source><translation>LRM 从左到右标记</translation></message>
    <message><source>RLM Right-to-left mark</source><translation>RLM 从右到左标记</translation></message>
    <message><source>ZWJ Zero width joiner</source><translation>ZWJ 零宽连字</translation></message>
    <message><source>ZWNJ Zero width non-joiner</source><translation>ZWNJ 零宽不连字</translation></message>
    <message><source>ZWSP Zero width space</source><translation>ZWSP 零宽空格</translation></message>
    <message><source>LRE Start of left-to-right embedding</source><translation>LRE 开始从左到右嵌入</translation></message>
    <message><source>RLE Start of right-to-left embedding</source><translation>RLE 开始从右到左嵌入</translation></message>
    <message><source>LRO Start of left-to-right override</source><translation>LRO 开始从左到右覆盖</translation></message>
    <message><source>RLO Start of right-to-left override</source><translation>RLO 开始从右到左覆盖</translation></message>
    <message><source>PDF Pop directional formatting</source><translation>PDF 结束方向格式</translation></message>
    <message><source>LRI Left-to-right isolate</source><translation>LRI 从左到右隔离</translation></message>
    <message><source>RLI Right-to-left isolate</source><translation>RLI 从右到左隔离</translation></message>
    <message><source>FSI First strong isolate</source><translation>FSI 首个强字符隔离</translation></message>
    <message><source>PDI Pop directional isolate</source><translation>PDI 结束方向隔离</translation></message>
</context>
<context>
    <name>QScrollBar</name>
    <message><source>Scroll here</source><translation>滚动至此</translation></message>
    <message><source>Left edge</source><translation>左边缘</translation></message>
    <message><source>Top</source><translation>顶端</translation></message>
    <message><source>Right edge</source><translation>右边缘</translation></message>
    <message><source>Bottom</source><translation>底部</translation></message>
    <message><source>Page left</source><translation>向左翻页</translation></message>
    <message><source>Page up</source><translation>向上翻页</translation></message>
    <message><source>Page right</source><translation>向右翻页</translation></message>
    <message><source>Page down</source><translation>向下翻页</translation></message>
    <message><source>Scroll left</source><translation>向左滚动</translation></message>
    <message><source>Scroll up</source><translation>向上滚动</translation></message>
    <message><source>Scroll right</source><translation>向右滚动</translation></message>
    <message><source>Scroll down</source><translation>向下滚动</translation></message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>确定</translation></message>
    <message><source>Close</source><translation>关闭</translation></message>
</context>
</TS>
