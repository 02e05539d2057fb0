-- Parameter dictionary of the machine: numeric parameters of the controller
-- tables, status parameters and commands. Each numeric table is laid out by
-- packing its parameters in ascending nParamID order, nSize bytes each, from
-- byte 0. Units: 0 none, 1 s, 2 mm, 3 %, 4 rpm, 5 ppmm, 6 Rps2, 7 Kg/h.
-- Types: 1 u8, 2 u16, 3 s16, 4 s32, 5 u32, 6 double, 7 text, 8 s8.
PRAGMA foreign_keys = OFF;
BEGIN TRANSACTION;
DROP TABLE IF EXISTS paraminfonumeric;
DROP TABLE IF EXISTS paraminfostatus;
DROP TABLE IF EXISTS paraminfocmd;
CREATE TABLE paraminfonumeric (nTblID INTEGER NOT NULL, nParamID INTEGER NOT NULL, strText TEXT NOT NULL, strName TEXT NOT NULL, nType INTEGER NOT NULL, fMin REAL NOT NULL, fMax REAL NOT NULL, nDecimals INTEGER NOT NULL, nUnit INTEGER NOT NULL, strText2 TEXT NOT NULL, nSize INTEGER NOT NULL);
CREATE TABLE paraminfostatus (nTblID INTEGER NOT NULL, nParamID INTEGER NOT NULL, strText TEXT NOT NULL, strName TEXT NOT NULL, nAttr1 INTEGER NOT NULL, nAttr2 INTEGER NOT NULL, strText2 TEXT NOT NULL, strText3 TEXT NOT NULL);
CREATE TABLE paraminfocmd (nTblID INTEGER NOT NULL, nParamID INTEGER NOT NULL, strText TEXT NOT NULL, strName TEXT NOT NULL, nAttr INTEGER NOT NULL, nCode INTEGER NOT NULL, strText2 TEXT NOT NULL);
-- table 1
INSERT INTO paraminfonumeric VALUES(1,0,'固件版本','VER',7,0,0,0,0,'firmware version text',12);  -- @0
INSERT INTO paraminfonumeric VALUES(1,1,'机器序列号','MachineSN',7,0,0,0,0,'controller id (4) and serial (8)',12);  -- @12
INSERT INTO paraminfonumeric VALUES(1,2,'保留','SysRsv24',5,0,0,0,0,'reserved',4);  -- @24
INSERT INTO paraminfonumeric VALUES(1,3,'保留','SysRsv28',5,0,0,0,0,'reserved',4);  -- @28
INSERT INTO paraminfonumeric VALUES(1,4,'Z轴原点偏移','ZAxisOriginOffset',4,-10,10,2,2,'Z axis origin offset',4);  -- @32
INSERT INTO paraminfonumeric VALUES(1,5,'拉带时拉针提前量','PinPreSet',4,0,10,2,2,'pin lead when pulling tape',4);  -- @36
INSERT INTO paraminfonumeric VALUES(1,6,'贴装时Z轴提前量','ZPreSet',4,0,10,2,2,'Z lead when placing',4);  -- @40
INSERT INTO paraminfonumeric VALUES(1,7,'真空检测延时','VcuuPumpCheckDelay',4,0,5,3,1,'vacuum check delay',4);  -- @44
INSERT INTO paraminfonumeric VALUES(1,8,'视觉标定延时','VisualCalibDelay',4,0,5,3,1,'vision calibration delay',4);  -- @48
INSERT INTO paraminfonumeric VALUES(1,9,'真空泵运行速度','VcuuPumpSpeed',2,0,100,0,3,'vacuum pump speed',2);  -- @52
INSERT INTO paraminfonumeric VALUES(1,10,'吹气泵运行速度','BlowPumpSpeed',2,0,100,0,3,'blow pump speed',2);  -- @54
INSERT INTO paraminfonumeric VALUES(1,11,'贴器件延时','PasteCompDelay',2,0,5,3,1,'place delay',2);  -- @56
INSERT INTO paraminfonumeric VALUES(1,12,'吸器件延时','SuckCompDelay',2,0,5,3,1,'pick delay',2);  -- @58
INSERT INTO paraminfonumeric VALUES(1,13,'吸IC时延时','SuckIcDelay',2,0,5,3,1,'IC pick delay',2);  -- @60
INSERT INTO paraminfonumeric VALUES(1,14,'保留','SysRsv62',2,0,65535,0,0,'reserved',2);  -- @62
INSERT INTO paraminfonumeric VALUES(1,15,'保留','SysRsv64',5,0,0,0,0,'reserved',4);  -- @64
INSERT INTO paraminfonumeric VALUES(1,16,'保留','SysRsv68',2,0,65535,0,0,'reserved',2);  -- @68
INSERT INTO paraminfonumeric VALUES(1,17,'回原点贴片器件上限','ReturnOriEcNum',2,0,9999,0,0,'components placed before homing',2);  -- @70
INSERT INTO paraminfonumeric VALUES(1,18,'XYA电机脉冲/转','MotorPulse_XYA',2,200,50000,0,5,'X/Y motor pulses per revolution',2);  -- @72
INSERT INTO paraminfonumeric VALUES(1,19,'XYA电机速度','MotorSpeed_XYA',2,1,3000,0,4,'X/Y motor speed',2);  -- @74
INSERT INTO paraminfonumeric VALUES(1,20,'XYA电机加速度','MotorAccel_XYA',2,1,500,0,6,'X/Y motor acceleration',2);  -- @76
INSERT INTO paraminfonumeric VALUES(1,21,'ZHH电机脉冲数/转','MotorPulse_ZHH',2,200,50000,0,5,'Z motor pulses per revolution',2);  -- @78
INSERT INTO paraminfonumeric VALUES(1,22,'ZHH电机速度','MotorSpeed_ZHH',2,1,3000,0,4,'Z motor speed',2);  -- @80
INSERT INTO paraminfonumeric VALUES(1,23,'ZHH电机加速度','MotorAccel_ZHH',2,1,500,0,6,'Z motor acceleration',2);  -- @82
INSERT INTO paraminfonumeric VALUES(1,24,'保留','SysRsv84',5,0,0,0,0,'reserved',4);  -- @84
INSERT INTO paraminfonumeric VALUES(1,25,'保留','SysRsv88',5,0,0,0,0,'reserved',4);  -- @88
INSERT INTO paraminfonumeric VALUES(1,26,'系统开关字','SysSwitch',2,0,65535,0,0,'system switch word',2);  -- @92
INSERT INTO paraminfonumeric VALUES(1,27,'运行速度','SpeedSet',2,1,100,0,3,'run speed',2);  -- @94
INSERT INTO paraminfonumeric VALUES(1,28,'拼板偏移X','CurBoardOffsetX',4,0,405,2,2,'panel board offset X',4);  -- @96
INSERT INTO paraminfonumeric VALUES(1,29,'拼板偏移Y','CurBoardOffsetY',4,0,463,2,2,'panel board offset Y',4);  -- @100
INSERT INTO paraminfonumeric VALUES(1,30,'料栈0取料X','InhaleX_0',4,-405,405,2,2,'pick position X of stack 0',4);  -- @104
INSERT INTO paraminfonumeric VALUES(1,31,'料栈0取料Y','InhaleY_0',4,-463,463,2,2,'pick position Y of stack 0',4);  -- @108
INSERT INTO paraminfonumeric VALUES(1,32,'料栈1取料X','InhaleX_1',4,-405,405,2,2,'pick position X of stack 1',4);  -- @112
INSERT INTO paraminfonumeric VALUES(1,33,'料栈1取料Y','InhaleY_1',4,-463,463,2,2,'pick position Y of stack 1',4);  -- @116
INSERT INTO paraminfonumeric VALUES(1,34,'料栈2取料X','InhaleX_2',4,-405,405,2,2,'pick position X of stack 2',4);  -- @120
INSERT INTO paraminfonumeric VALUES(1,35,'料栈2取料Y','InhaleY_2',4,-463,463,2,2,'pick position Y of stack 2',4);  -- @124
INSERT INTO paraminfonumeric VALUES(1,36,'料栈3取料X','InhaleX_3',4,-405,405,2,2,'pick position X of stack 3',4);  -- @128
INSERT INTO paraminfonumeric VALUES(1,37,'料栈3取料Y','InhaleY_3',4,-463,463,2,2,'pick position Y of stack 3',4);  -- @132
INSERT INTO paraminfonumeric VALUES(1,38,'料栈4取料X','InhaleX_4',4,-405,405,2,2,'pick position X of stack 4',4);  -- @136
INSERT INTO paraminfonumeric VALUES(1,39,'料栈4取料Y','InhaleY_4',4,-463,463,2,2,'pick position Y of stack 4',4);  -- @140
INSERT INTO paraminfonumeric VALUES(1,40,'料栈5取料X','InhaleX_5',4,-405,405,2,2,'pick position X of stack 5',4);  -- @144
INSERT INTO paraminfonumeric VALUES(1,41,'料栈5取料Y','InhaleY_5',4,-463,463,2,2,'pick position Y of stack 5',4);  -- @148
INSERT INTO paraminfonumeric VALUES(1,42,'料栈6取料X','InhaleX_6',4,-405,405,2,2,'pick position X of stack 6',4);  -- @152
INSERT INTO paraminfonumeric VALUES(1,43,'料栈6取料Y','InhaleY_6',4,-463,463,2,2,'pick position Y of stack 6',4);  -- @156
INSERT INTO paraminfonumeric VALUES(1,44,'料栈7取料X','InhaleX_7',4,-405,405,2,2,'pick position X of stack 7',4);  -- @160
INSERT INTO paraminfonumeric VALUES(1,45,'料栈7取料Y','InhaleY_7',4,-463,463,2,2,'pick position Y of stack 7',4);  -- @164
INSERT INTO paraminfonumeric VALUES(1,46,'料栈8取料X','InhaleX_8',4,-405,405,2,2,'pick position X of stack 8',4);  -- @168
INSERT INTO paraminfonumeric VALUES(1,47,'料栈8取料Y','InhaleY_8',4,-463,463,2,2,'pick position Y of stack 8',4);  -- @172
INSERT INTO paraminfonumeric VALUES(1,48,'料栈9取料X','InhaleX_9',4,-405,405,2,2,'pick position X of stack 9',4);  -- @176
INSERT INTO paraminfonumeric VALUES(1,49,'料栈9取料Y','InhaleY_9',4,-463,463,2,2,'pick position Y of stack 9',4);  -- @180
INSERT INTO paraminfonumeric VALUES(1,50,'料栈10取料X','InhaleX_10',4,-405,405,2,2,'pick position X of stack 10',4);  -- @184
INSERT INTO paraminfonumeric VALUES(1,51,'料栈10取料Y','InhaleY_10',4,-463,463,2,2,'pick position Y of stack 10',4);  -- @188
INSERT INTO paraminfonumeric VALUES(1,52,'料栈11取料X','InhaleX_11',4,-405,405,2,2,'pick position X of stack 11',4);  -- @192
INSERT INTO paraminfonumeric VALUES(1,53,'料栈11取料Y','InhaleY_11',4,-463,463,2,2,'pick position Y of stack 11',4);  -- @196
INSERT INTO paraminfonumeric VALUES(1,54,'料栈12取料X','InhaleX_12',4,-405,405,2,2,'pick position X of stack 12',4);  -- @200
INSERT INTO paraminfonumeric VALUES(1,55,'料栈12取料Y','InhaleY_12',4,-463,463,2,2,'pick position Y of stack 12',4);  -- @204
INSERT INTO paraminfonumeric VALUES(1,56,'料栈13取料X','InhaleX_13',4,-405,405,2,2,'pick position X of stack 13',4);  -- @208
INSERT INTO paraminfonumeric VALUES(1,57,'料栈13取料Y','InhaleY_13',4,-463,463,2,2,'pick position Y of stack 13',4);  -- @212
INSERT INTO paraminfonumeric VALUES(1,58,'料栈14取料X','InhaleX_14',4,-405,405,2,2,'pick position X of stack 14',4);  -- @216
INSERT INTO paraminfonumeric VALUES(1,59,'料栈14取料Y','InhaleY_14',4,-463,463,2,2,'pick position Y of stack 14',4);  -- @220
INSERT INTO paraminfonumeric VALUES(1,60,'料栈15取料X','InhaleX_15',4,-405,405,2,2,'pick position X of stack 15',4);  -- @224
INSERT INTO paraminfonumeric VALUES(1,61,'料栈15取料Y','InhaleY_15',4,-463,463,2,2,'pick position Y of stack 15',4);  -- @228
INSERT INTO paraminfonumeric VALUES(1,62,'料栈16取料X','InhaleX_16',4,-405,405,2,2,'pick position X of stack 16',4);  -- @232
INSERT INTO paraminfonumeric VALUES(1,63,'料栈16取料Y','InhaleY_16',4,-463,463,2,2,'pick position Y of stack 16',4);  -- @236
INSERT INTO paraminfonumeric VALUES(1,64,'料栈17取料X','InhaleX_17',4,-405,405,2,2,'pick position X of stack 17',4);  -- @240
INSERT INTO paraminfonumeric VALUES(1,65,'料栈17取料Y','InhaleY_17',4,-463,463,2,2,'pick position Y of stack 17',4);  -- @244
INSERT INTO paraminfonumeric VALUES(1,66,'料栈18取料X','InhaleX_18',4,-405,405,2,2,'pick position X of stack 18',4);  -- @248
INSERT INTO paraminfonumeric VALUES(1,67,'料栈18取料Y','InhaleY_18',4,-463,463,2,2,'pick position Y of stack 18',4);  -- @252
INSERT INTO paraminfonumeric VALUES(1,68,'料栈19取料X','InhaleX_19',4,-405,405,2,2,'pick position X of stack 19',4);  -- @256
INSERT INTO paraminfonumeric VALUES(1,69,'料栈19取料Y','InhaleY_19',4,-463,463,2,2,'pick position Y of stack 19',4);  -- @260
INSERT INTO paraminfonumeric VALUES(1,70,'料栈20取料X','InhaleX_20',4,-405,405,2,2,'pick position X of stack 20',4);  -- @264
INSERT INTO paraminfonumeric VALUES(1,71,'料栈20取料Y','InhaleY_20',4,-463,463,2,2,'pick position Y of stack 20',4);  -- @268
INSERT INTO paraminfonumeric VALUES(1,72,'料栈21取料X','InhaleX_21',4,-405,405,2,2,'pick position X of stack 21',4);  -- @272
INSERT INTO paraminfonumeric VALUES(1,73,'料栈21取料Y','InhaleY_21',4,-463,463,2,2,'pick position Y of stack 21',4);  -- @276
INSERT INTO paraminfonumeric VALUES(1,74,'料栈22取料X','InhaleX_22',4,-405,405,2,2,'pick position X of stack 22',4);  -- @280
INSERT INTO paraminfonumeric VALUES(1,75,'料栈22取料Y','InhaleY_22',4,-463,463,2,2,'pick position Y of stack 22',4);  -- @284
INSERT INTO paraminfonumeric VALUES(1,76,'料栈23取料X','InhaleX_23',4,-405,405,2,2,'pick position X of stack 23',4);  -- @288
INSERT INTO paraminfonumeric VALUES(1,77,'料栈23取料Y','InhaleY_23',4,-463,463,2,2,'pick position Y of stack 23',4);  -- @292
INSERT INTO paraminfonumeric VALUES(1,78,'料栈24取料X','InhaleX_24',4,-405,405,2,2,'pick position X of stack 24',4);  -- @296
INSERT INTO paraminfonumeric VALUES(1,79,'料栈24取料Y','InhaleY_24',4,-463,463,2,2,'pick position Y of stack 24',4);  -- @300
INSERT INTO paraminfonumeric VALUES(1,80,'料栈25取料X','InhaleX_25',4,-405,405,2,2,'pick position X of stack 25',4);  -- @304
INSERT INTO paraminfonumeric VALUES(1,81,'料栈25取料Y','InhaleY_25',4,-463,463,2,2,'pick position Y of stack 25',4);  -- @308
INSERT INTO paraminfonumeric VALUES(1,82,'料栈26取料X','InhaleX_26',4,-405,405,2,2,'pick position X of stack 26',4);  -- @312
INSERT INTO paraminfonumeric VALUES(1,83,'料栈26取料Y','InhaleY_26',4,-463,463,2,2,'pick position Y of stack 26',4);  -- @316
INSERT INTO paraminfonumeric VALUES(1,84,'料栈27取料X','InhaleX_27',4,-405,405,2,2,'pick position X of stack 27',4);  -- @320
INSERT INTO paraminfonumeric VALUES(1,85,'料栈27取料Y','InhaleY_27',4,-463,463,2,2,'pick position Y of stack 27',4);  -- @324
INSERT INTO paraminfonumeric VALUES(1,86,'料栈28取料X','InhaleX_28',4,-405,405,2,2,'pick position X of stack 28',4);  -- @328
INSERT INTO paraminfonumeric VALUES(1,87,'料栈28取料Y','InhaleY_28',4,-463,463,2,2,'pick position Y of stack 28',4);  -- @332
INSERT INTO paraminfonumeric VALUES(1,88,'料栈29取料X','InhaleX_29',4,-405,405,2,2,'pick position X of stack 29',4);  -- @336
INSERT INTO paraminfonumeric VALUES(1,89,'料栈29取料Y','InhaleY_29',4,-463,463,2,2,'pick position Y of stack 29',4);  -- @340
INSERT INTO paraminfonumeric VALUES(1,90,'料栈30取料X','InhaleX_30',4,0,405,2,2,'pick position X of stack 30',4);  -- @344
INSERT INTO paraminfonumeric VALUES(1,91,'料栈30取料Y','InhaleY_30',4,0,463,2,2,'pick position Y of stack 30',4);  -- @348
INSERT INTO paraminfonumeric VALUES(1,92,'料栈31取料X','InhaleX_31',4,0,405,2,2,'pick position X of stack 31',4);  -- @352
INSERT INTO paraminfonumeric VALUES(1,93,'料栈31取料Y','InhaleY_31',4,0,463,2,2,'pick position Y of stack 31',4);  -- @356
INSERT INTO paraminfonumeric VALUES(1,94,'料栈32取料X','InhaleX_32',4,0,405,2,2,'pick position X of stack 32',4);  -- @360
INSERT INTO paraminfonumeric VALUES(1,95,'料栈32取料Y','InhaleY_32',4,0,463,2,2,'pick position Y of stack 32',4);  -- @364
INSERT INTO paraminfonumeric VALUES(1,96,'料栈33取料X','InhaleX_33',4,0,405,2,2,'pick position X of stack 33',4);  -- @368
INSERT INTO paraminfonumeric VALUES(1,97,'料栈33取料Y','InhaleY_33',4,0,463,2,2,'pick position Y of stack 33',4);  -- @372
INSERT INTO paraminfonumeric VALUES(1,98,'料栈34取料X','InhaleX_34',4,0,405,2,2,'pick position X of stack 34',4);  -- @376
INSERT INTO paraminfonumeric VALUES(1,99,'料栈34取料Y','InhaleY_34',4,0,463,2,2,'pick position Y of stack 34',4);  -- @380
INSERT INTO paraminfonumeric VALUES(1,100,'料栈35取料X','InhaleX_35',4,0,405,2,2,'pick position X of stack 35',4);  -- @384
INSERT INTO paraminfonumeric VALUES(1,101,'料栈35取料Y','InhaleY_35',4,0,463,2,2,'pick position Y of stack 35',4);  -- @388
INSERT INTO paraminfonumeric VALUES(1,102,'料栈36取料X','InhaleX_36',4,0,405,2,2,'pick position X of stack 36',4);  -- @392
INSERT INTO paraminfonumeric VALUES(1,103,'料栈36取料Y','InhaleY_36',4,0,463,2,2,'pick position Y of stack 36',4);  -- @396
INSERT INTO paraminfonumeric VALUES(1,104,'料栈37取料X','InhaleX_37',4,0,405,2,2,'pick position X of stack 37',4);  -- @400
INSERT INTO paraminfonumeric VALUES(1,105,'料栈37取料Y','InhaleY_37',4,0,463,2,2,'pick position Y of stack 37',4);  -- @404
INSERT INTO paraminfonumeric VALUES(1,106,'料栈38取料X','InhaleX_38',4,0,405,2,2,'pick position X of stack 38',4);  -- @408
INSERT INTO paraminfonumeric VALUES(1,107,'料栈38取料Y','InhaleY_38',4,0,463,2,2,'pick position Y of stack 38',4);  -- @412
INSERT INTO paraminfonumeric VALUES(1,108,'料栈39取料X','InhaleX_39',4,0,405,2,2,'pick position X of stack 39',4);  -- @416
INSERT INTO paraminfonumeric VALUES(1,109,'料栈39取料Y','InhaleY_39',4,0,463,2,2,'pick position Y of stack 39',4);  -- @420
INSERT INTO paraminfonumeric VALUES(1,110,'料栈40取料X','InhaleX_40',4,0,405,2,2,'pick position X of stack 40',4);  -- @424
INSERT INTO paraminfonumeric VALUES(1,111,'料栈40取料Y','InhaleY_40',4,0,463,2,2,'pick position Y of stack 40',4);  -- @428
INSERT INTO paraminfonumeric VALUES(1,112,'料栈41取料X','InhaleX_41',4,0,405,2,2,'pick position X of stack 41',4);  -- @432
INSERT INTO paraminfonumeric VALUES(1,113,'料栈41取料Y','InhaleY_41',4,0,463,2,2,'pick position Y of stack 41',4);  -- @436
INSERT INTO paraminfonumeric VALUES(1,114,'料栈42取料X','InhaleX_42',4,0,405,2,2,'pick position X of stack 42',4);  -- @440
INSERT INTO paraminfonumeric VALUES(1,115,'料栈42取料Y','InhaleY_42',4,0,463,2,2,'pick position Y of stack 42',4);  -- @444
INSERT INTO paraminfonumeric VALUES(1,116,'料栈43取料X','InhaleX_43',4,0,405,2,2,'pick position X of stack 43',4);  -- @448
INSERT INTO paraminfonumeric VALUES(1,117,'料栈43取料Y','InhaleY_43',4,0,463,2,2,'pick position Y of stack 43',4);  -- @452
INSERT INTO paraminfonumeric VALUES(1,118,'料栈44取料X','InhaleX_44',4,0,405,2,2,'pick position X of stack 44',4);  -- @456
INSERT INTO paraminfonumeric VALUES(1,119,'料栈44取料Y','InhaleY_44',4,0,463,2,2,'pick position Y of stack 44',4);  -- @460
INSERT INTO paraminfonumeric VALUES(1,120,'料栈45取料X','InhaleX_45',4,0,405,2,2,'pick position X of stack 45',4);  -- @464
INSERT INTO paraminfonumeric VALUES(1,121,'料栈45取料Y','InhaleY_45',4,0,463,2,2,'pick position Y of stack 45',4);  -- @468
INSERT INTO paraminfonumeric VALUES(1,122,'料栈46取料X','InhaleX_46',4,0,405,2,2,'pick position X of stack 46',4);  -- @472
INSERT INTO paraminfonumeric VALUES(1,123,'料栈46取料Y','InhaleY_46',4,0,463,2,2,'pick position Y of stack 46',4);  -- @476
INSERT INTO paraminfonumeric VALUES(1,124,'料栈47取料X','InhaleX_47',4,0,405,2,2,'pick position X of stack 47',4);  -- @480
INSERT INTO paraminfonumeric VALUES(1,125,'料栈47取料Y','InhaleY_47',4,0,463,2,2,'pick position Y of stack 47',4);  -- @484
INSERT INTO paraminfonumeric VALUES(1,126,'料栈48取料X','InhaleX_48',4,0,405,2,2,'pick position X of stack 48',4);  -- @488
INSERT INTO paraminfonumeric VALUES(1,127,'料栈48取料Y','InhaleY_48',4,0,463,2,2,'pick position Y of stack 48',4);  -- @492
INSERT INTO paraminfonumeric VALUES(1,128,'料栈49取料X','InhaleX_49',4,0,405,2,2,'pick position X of stack 49',4);  -- @496
INSERT INTO paraminfonumeric VALUES(1,129,'料栈49取料Y','InhaleY_49',4,0,463,2,2,'pick position Y of stack 49',4);  -- @500
INSERT INTO paraminfonumeric VALUES(1,130,'料栈50取料X','InhaleX_50',4,0,405,2,2,'pick position X of stack 50',4);  -- @504
INSERT INTO paraminfonumeric VALUES(1,131,'料栈50取料Y','InhaleY_50',4,0,463,2,2,'pick position Y of stack 50',4);  -- @508
INSERT INTO paraminfonumeric VALUES(1,132,'料栈51取料X','InhaleX_51',4,0,405,2,2,'pick position X of stack 51',4);  -- @512
INSERT INTO paraminfonumeric VALUES(1,133,'料栈51取料Y','InhaleY_51',4,0,463,2,2,'pick position Y of stack 51',4);  -- @516
INSERT INTO paraminfonumeric VALUES(1,134,'料栈52取料X','InhaleX_52',4,0,405,2,2,'pick position X of stack 52',4);  -- @520
INSERT INTO paraminfonumeric VALUES(1,135,'料栈52取料Y','InhaleY_52',4,0,463,2,2,'pick position Y of stack 52',4);  -- @524
INSERT INTO paraminfonumeric VALUES(1,136,'料栈53取料X','InhaleX_53',4,0,405,2,2,'pick position X of stack 53',4);  -- @528
INSERT INTO paraminfonumeric VALUES(1,137,'料栈53取料Y','InhaleY_53',4,0,463,2,2,'pick position Y of stack 53',4);  -- @532
INSERT INTO paraminfonumeric VALUES(1,138,'料栈54取料X','InhaleX_54',4,0,405,2,2,'pick position X of stack 54',4);  -- @536
INSERT INTO paraminfonumeric VALUES(1,139,'料栈54取料Y','InhaleY_54',4,0,463,2,2,'pick position Y of stack 54',4);  -- @540
INSERT INTO paraminfonumeric VALUES(1,140,'料栈55取料X','InhaleX_55',4,0,405,2,2,'pick position X of stack 55',4);  -- @544
INSERT INTO paraminfonumeric VALUES(1,141,'料栈55取料Y','InhaleY_55',4,0,463,2,2,'pick position Y of stack 55',4);  -- @548
INSERT INTO paraminfonumeric VALUES(1,142,'料栈56取料X','InhaleX_56',4,0,405,2,2,'pick position X of stack 56',4);  -- @552
INSERT INTO paraminfonumeric VALUES(1,143,'料栈56取料Y','InhaleY_56',4,0,463,2,2,'pick position Y of stack 56',4);  -- @556
INSERT INTO paraminfonumeric VALUES(1,144,'料栈57取料X','InhaleX_57',4,0,405,2,2,'pick position X of stack 57',4);  -- @560
INSERT INTO paraminfonumeric VALUES(1,145,'料栈57取料Y','InhaleY_57',4,0,463,2,2,'pick position Y of stack 57',4);  -- @564
INSERT INTO paraminfonumeric VALUES(1,146,'料栈58取料X','InhaleX_58',4,0,405,2,2,'pick position X of stack 58',4);  -- @568
INSERT INTO paraminfonumeric VALUES(1,147,'料栈58取料Y','InhaleY_58',4,0,463,2,2,'pick position Y of stack 58',4);  -- @572
INSERT INTO paraminfonumeric VALUES(1,148,'料栈59取料X','InhaleX_59',4,0,405,2,2,'pick position X of stack 59',4);  -- @576
INSERT INTO paraminfonumeric VALUES(1,149,'料栈59取料Y','InhaleY_59',4,0,463,2,2,'pick position Y of stack 59',4);  -- @580
INSERT INTO paraminfonumeric VALUES(1,150,'料栈60取料X','InhaleX_60',4,0,405,2,2,'pick position X of stack 60',4);  -- @584
INSERT INTO paraminfonumeric VALUES(1,151,'料栈60取料Y','InhaleY_60',4,0,463,2,2,'pick position Y of stack 60',4);  -- @588
INSERT INTO paraminfonumeric VALUES(1,152,'料栈61取料X','InhaleX_61',4,0,405,2,2,'pick position X of stack 61',4);  -- @592
INSERT INTO paraminfonumeric VALUES(1,153,'料栈61取料Y','InhaleY_61',4,0,463,2,2,'pick position Y of stack 61',4);  -- @596
INSERT INTO paraminfonumeric VALUES(1,154,'料栈62取料X','InhaleX_62',4,0,405,2,2,'pick position X of stack 62',4);  -- @600
INSERT INTO paraminfonumeric VALUES(1,155,'料栈62取料Y','InhaleY_62',4,0,463,2,2,'pick position Y of stack 62',4);  -- @604
INSERT INTO paraminfonumeric VALUES(1,156,'料栈63取料X','InhaleX_63',4,0,405,2,2,'pick position X of stack 63',4);  -- @608
INSERT INTO paraminfonumeric VALUES(1,157,'料栈63取料Y','InhaleY_63',4,0,463,2,2,'pick position Y of stack 63',4);  -- @612
INSERT INTO paraminfonumeric VALUES(1,158,'料栈64取料X','InhaleX_64',4,0,405,2,2,'pick position X of stack 64',4);  -- @616
INSERT INTO paraminfonumeric VALUES(1,159,'料栈64取料Y','InhaleY_64',4,0,463,2,2,'pick position Y of stack 64',4);  -- @620
INSERT INTO paraminfonumeric VALUES(1,160,'料栈65取料X','InhaleX_65',4,0,405,2,2,'pick position X of stack 65',4);  -- @624
INSERT INTO paraminfonumeric VALUES(1,161,'料栈65取料Y','InhaleY_65',4,0,463,2,2,'pick position Y of stack 65',4);  -- @628
INSERT INTO paraminfonumeric VALUES(1,162,'料栈66取料X','InhaleX_66',4,0,405,2,2,'pick position X of stack 66',4);  -- @632
INSERT INTO paraminfonumeric VALUES(1,163,'料栈66取料Y','InhaleY_66',4,0,463,2,2,'pick position Y of stack 66',4);  -- @636
INSERT INTO paraminfonumeric VALUES(1,164,'料栈67取料X','InhaleX_67',4,0,405,2,2,'pick position X of stack 67',4);  -- @640
INSERT INTO paraminfonumeric VALUES(1,165,'料栈67取料Y','InhaleY_67',4,0,463,2,2,'pick position Y of stack 67',4);  -- @644
INSERT INTO paraminfonumeric VALUES(1,166,'料栈68取料X','InhaleX_68',4,0,405,2,2,'pick position X of stack 68',4);  -- @648
INSERT INTO paraminfonumeric VALUES(1,167,'料栈68取料Y','InhaleY_68',4,0,463,2,2,'pick position Y of stack 68',4);  -- @652
INSERT INTO paraminfonumeric VALUES(1,168,'料栈69取料X','InhaleX_69',4,0,405,2,2,'pick position X of stack 69',4);  -- @656
INSERT INTO paraminfonumeric VALUES(1,169,'料栈69取料Y','InhaleY_69',4,0,463,2,2,'pick position Y of stack 69',4);  -- @660
INSERT INTO paraminfonumeric VALUES(1,170,'料栈70取料X','InhaleX_70',4,0,405,2,2,'pick position X of stack 70',4);  -- @664
INSERT INTO paraminfonumeric VALUES(1,171,'料栈70取料Y','InhaleY_70',4,0,463,2,2,'pick position Y of stack 70',4);  -- @668
INSERT INTO paraminfonumeric VALUES(1,172,'料栈71取料X','InhaleX_71',4,0,405,2,2,'pick position X of stack 71',4);  -- @672
INSERT INTO paraminfonumeric VALUES(1,173,'料栈71取料Y','InhaleY_71',4,0,463,2,2,'pick position Y of stack 71',4);  -- @676
INSERT INTO paraminfonumeric VALUES(1,174,'料栈72取料X','InhaleX_72',4,0,405,2,2,'pick position X of stack 72',4);  -- @680
INSERT INTO paraminfonumeric VALUES(1,175,'料栈72取料Y','InhaleY_72',4,0,463,2,2,'pick position Y of stack 72',4);  -- @684
INSERT INTO paraminfonumeric VALUES(1,176,'料栈73取料X','InhaleX_73',4,0,405,2,2,'pick position X of stack 73',4);  -- @688
INSERT INTO paraminfonumeric VALUES(1,177,'料栈73取料Y','InhaleY_73',4,0,463,2,2,'pick position Y of stack 73',4);  -- @692
INSERT INTO paraminfonumeric VALUES(1,178,'料栈74取料X','InhaleX_74',4,0,405,2,2,'pick position X of stack 74',4);  -- @696
INSERT INTO paraminfonumeric VALUES(1,179,'料栈74取料Y','InhaleY_74',4,0,463,2,2,'pick position Y of stack 74',4);  -- @700
INSERT INTO paraminfonumeric VALUES(1,180,'料栈75取料X','InhaleX_75',4,0,405,2,2,'pick position X of stack 75',4);  -- @704
INSERT INTO paraminfonumeric VALUES(1,181,'料栈75取料Y','InhaleY_75',4,0,463,2,2,'pick position Y of stack 75',4);  -- @708
INSERT INTO paraminfonumeric VALUES(1,182,'料栈76取料X','InhaleX_76',4,0,405,2,2,'pick position X of stack 76',4);  -- @712
INSERT INTO paraminfonumeric VALUES(1,183,'料栈76取料Y','InhaleY_76',4,0,463,2,2,'pick position Y of stack 76',4);  -- @716
INSERT INTO paraminfonumeric VALUES(1,184,'料栈77取料X','InhaleX_77',4,0,405,2,2,'pick position X of stack 77',4);  -- @720
INSERT INTO paraminfonumeric VALUES(1,185,'料栈77取料Y','InhaleY_77',4,0,463,2,2,'pick position Y of stack 77',4);  -- @724
INSERT INTO paraminfonumeric VALUES(1,186,'料栈78取料X','InhaleX_78',4,0,405,2,2,'pick position X of stack 78',4);  -- @728
INSERT INTO paraminfonumeric VALUES(1,187,'料栈78取料Y','InhaleY_78',4,0,463,2,2,'pick position Y of stack 78',4);  -- @732
INSERT INTO paraminfonumeric VALUES(1,188,'料栈79取料X','InhaleX_79',4,0,405,2,2,'pick position X of stack 79',4);  -- @736
INSERT INTO paraminfonumeric VALUES(1,189,'料栈79取料Y','InhaleY_79',4,0,463,2,2,'pick position Y of stack 79',4);  -- @740
INSERT INTO paraminfonumeric VALUES(1,190,'料栈80取料X','InhaleX_80',4,0,405,2,2,'pick position X of stack 80',4);  -- @744
INSERT INTO paraminfonumeric VALUES(1,191,'料栈80取料Y','InhaleY_80',4,0,463,2,2,'pick position Y of stack 80',4);  -- @748
INSERT INTO paraminfonumeric VALUES(1,192,'料栈81取料X','InhaleX_81',4,0,405,2,2,'pick position X of stack 81',4);  -- @752
INSERT INTO paraminfonumeric VALUES(1,193,'料栈81取料Y','InhaleY_81',4,0,463,2,2,'pick position Y of stack 81',4);  -- @756
INSERT INTO paraminfonumeric VALUES(1,194,'料栈82取料X','InhaleX_82',4,0,405,2,2,'pick position X of stack 82',4);  -- @760
INSERT INTO paraminfonumeric VALUES(1,195,'料栈82取料Y','InhaleY_82',4,0,463,2,2,'pick position Y of stack 82',4);  -- @764
INSERT INTO paraminfonumeric VALUES(1,196,'料栈83取料X','InhaleX_83',4,0,405,2,2,'pick position X of stack 83',4);  -- @768
INSERT INTO paraminfonumeric VALUES(1,197,'料栈83取料Y','InhaleY_83',4,0,463,2,2,'pick position Y of stack 83',4);  -- @772
INSERT INTO paraminfonumeric VALUES(1,198,'料栈84取料X','InhaleX_84',4,0,405,2,2,'pick position X of stack 84',4);  -- @776
INSERT INTO paraminfonumeric VALUES(1,199,'料栈84取料Y','InhaleY_84',4,0,463,2,2,'pick position Y of stack 84',4);  -- @780
INSERT INTO paraminfonumeric VALUES(1,200,'料栈85取料X','InhaleX_85',4,0,405,2,2,'pick position X of stack 85',4);  -- @784
INSERT INTO paraminfonumeric VALUES(1,201,'料栈85取料Y','InhaleY_85',4,0,463,2,2,'pick position Y of stack 85',4);  -- @788
INSERT INTO paraminfonumeric VALUES(1,202,'料栈86取料X','InhaleX_86',4,0,405,2,2,'pick position X of stack 86',4);  -- @792
INSERT INTO paraminfonumeric VALUES(1,203,'料栈86取料Y','InhaleY_86',4,0,463,2,2,'pick position Y of stack 86',4);  -- @796
INSERT INTO paraminfonumeric VALUES(1,204,'料栈87取料X','InhaleX_87',4,0,405,2,2,'pick position X of stack 87',4);  -- @800
INSERT INTO paraminfonumeric VALUES(1,205,'料栈87取料Y','InhaleY_87',4,0,463,2,2,'pick position Y of stack 87',4);  -- @804
INSERT INTO paraminfonumeric VALUES(1,206,'料栈88取料X','InhaleX_88',4,0,405,2,2,'pick position X of stack 88',4);  -- @808
INSERT INTO paraminfonumeric VALUES(1,207,'料栈88取料Y','InhaleY_88',4,0,463,2,2,'pick position Y of stack 88',4);  -- @812
INSERT INTO paraminfonumeric VALUES(1,208,'料栈89取料X','InhaleX_89',4,0,405,2,2,'pick position X of stack 89',4);  -- @816
INSERT INTO paraminfonumeric VALUES(1,209,'料栈89取料Y','InhaleY_89',4,0,463,2,2,'pick position Y of stack 89',4);  -- @820
INSERT INTO paraminfonumeric VALUES(1,210,'料栈90取料X','InhaleX_90',4,0,405,2,2,'pick position X of stack 90',4);  -- @824
INSERT INTO paraminfonumeric VALUES(1,211,'料栈90取料Y','InhaleY_90',4,0,463,2,2,'pick position Y of stack 90',4);  -- @828
INSERT INTO paraminfonumeric VALUES(1,212,'料栈91取料X','InhaleX_91',4,0,405,2,2,'pick position X of stack 91',4);  -- @832
INSERT INTO paraminfonumeric VALUES(1,213,'料栈91取料Y','InhaleY_91',4,0,463,2,2,'pick position Y of stack 91',4);  -- @836
INSERT INTO paraminfonumeric VALUES(1,214,'料栈92取料X','InhaleX_92',4,0,405,2,2,'pick position X of stack 92',4);  -- @840
INSERT INTO paraminfonumeric VALUES(1,215,'料栈92取料Y','InhaleY_92',4,0,463,2,2,'pick position Y of stack 92',4);  -- @844
INSERT INTO paraminfonumeric VALUES(1,216,'料栈93取料X','InhaleX_93',4,0,405,2,2,'pick position X of stack 93',4);  -- @848
INSERT INTO paraminfonumeric VALUES(1,217,'料栈93取料Y','InhaleY_93',4,0,463,2,2,'pick position Y of stack 93',4);  -- @852
INSERT INTO paraminfonumeric VALUES(1,218,'料栈94取料X','InhaleX_94',4,0,405,2,2,'pick position X of stack 94',4);  -- @856
INSERT INTO paraminfonumeric VALUES(1,219,'料栈94取料Y','InhaleY_94',4,0,463,2,2,'pick position Y of stack 94',4);  -- @860
INSERT INTO paraminfonumeric VALUES(1,220,'料栈95取料X','InhaleX_95',4,0,405,2,2,'pick position X of stack 95',4);  -- @864
INSERT INTO paraminfonumeric VALUES(1,221,'料栈95取料Y','InhaleY_95',4,0,463,2,2,'pick position Y of stack 95',4);  -- @868
INSERT INTO paraminfonumeric VALUES(1,222,'料栈96取料X','InhaleX_96',4,0,405,2,2,'pick position X of stack 96',4);  -- @872
INSERT INTO paraminfonumeric VALUES(1,223,'料栈96取料Y','InhaleY_96',4,0,463,2,2,'pick position Y of stack 96',4);  -- @876
INSERT INTO paraminfonumeric VALUES(1,224,'料栈97取料X','InhaleX_97',4,0,405,2,2,'pick position X of stack 97',4);  -- @880
INSERT INTO paraminfonumeric VALUES(1,225,'料栈97取料Y','InhaleY_97',4,0,463,2,2,'pick position Y of stack 97',4);  -- @884
INSERT INTO paraminfonumeric VALUES(1,226,'料栈98取料X','InhaleX_98',4,0,405,2,2,'pick position X of stack 98',4);  -- @888
INSERT INTO paraminfonumeric VALUES(1,227,'料栈98取料Y','InhaleY_98',4,0,463,2,2,'pick position Y of stack 98',4);  -- @892
INSERT INTO paraminfonumeric VALUES(1,228,'料栈99取料X','InhaleX_99',4,0,405,2,2,'pick position X of stack 99',4);  -- @896
INSERT INTO paraminfonumeric VALUES(1,229,'料栈99取料Y','InhaleY_99',4,0,463,2,2,'pick position Y of stack 99',4);  -- @900
INSERT INTO paraminfonumeric VALUES(1,230,'上视摄像头坐标X','OriginDevX',4,0,405,2,2,'OriginDevX',4);  -- @904
INSERT INTO paraminfonumeric VALUES(1,231,'上视摄像头坐标Y','OriginDevY',4,0,463,2,2,'OriginDevY',4);  -- @908
INSERT INTO paraminfonumeric VALUES(1,232,'贴头1坐标X','PasteHeadX_0',4,-100,100,2,2,'PasteHeadX_0',4);  -- @912
INSERT INTO paraminfonumeric VALUES(1,233,'贴头1坐标Y','PasteHeadY_0',4,-100,100,2,2,'PasteHeadY_0',4);  -- @916
INSERT INTO paraminfonumeric VALUES(1,234,'贴头2坐标X','PasteHeadX_1',4,-100,100,2,2,'PasteHeadX_1',4);  -- @920
INSERT INTO paraminfonumeric VALUES(1,235,'贴头2坐标Y','PasteHeadY_1',4,-100,100,2,2,'PasteHeadY_1',4);  -- @924
INSERT INTO paraminfonumeric VALUES(1,236,'下视摄像头坐标X','LaserX',4,-100,100,2,2,'LaserX',4);  -- @928
INSERT INTO paraminfonumeric VALUES(1,237,'下视摄像头坐标Y','LaserY',4,-100,100,2,2,'LaserY',4);  -- @932
INSERT INTO paraminfonumeric VALUES(1,238,'拉针坐标X','PinX',4,-100,100,2,2,'PinX',4);  -- @936
INSERT INTO paraminfonumeric VALUES(1,239,'拉针坐标Y','PinY',4,-100,100,2,2,'PinY',4);  -- @940
INSERT INTO paraminfonumeric VALUES(1,240,'PCB原点坐标X','PCBOriginX',4,0,405,2,2,'PCBOriginX',4);  -- @944
INSERT INTO paraminfonumeric VALUES(1,241,'PCB原点坐标Y','PCBOriginY',4,0,463,2,2,'PCBOriginY',4);  -- @948
INSERT INTO paraminfonumeric VALUES(1,242,'机器行程X','MachineDistanceX',4,0,450,2,2,'MachineDistanceX',4);  -- @952
INSERT INTO paraminfonumeric VALUES(1,243,'机器行程Y','MachineDistanceY',4,0,500,2,2,'MachineDistanceY',4);  -- @956
INSERT INTO paraminfonumeric VALUES(1,244,'原点视觉校准位置X','VisualCalibOriX',4,0,405,2,2,'VisualCalibOriX',4);  -- @960
INSERT INTO paraminfonumeric VALUES(1,245,'原点视觉校准位置Y','VisualCalibOriY',4,0,463,2,2,'VisualCalibOriY',4);  -- @964
INSERT INTO paraminfonumeric VALUES(1,246,'X轴校准系数','X/YCalibConstX',4,0.5,1.5,4,0,'X axis calibration coefficient',4);  -- @968
INSERT INTO paraminfonumeric VALUES(1,247,'Y轴校准系数','X/YCalibConstY',4,0.5,1.5,4,0,'Y axis calibration coefficient',4);  -- @972
INSERT INTO paraminfonumeric VALUES(1,248,'拉针X摆动补偿','PinCmpstX',4,-5,5,2,2,'pin swing compensation X',4);  -- @976
INSERT INTO paraminfonumeric VALUES(1,249,'拉针Y摆动补偿','PinCmpstY',4,-5,5,2,2,'pin swing compensation Y',4);  -- @980
INSERT INTO paraminfonumeric VALUES(1,250,'贴头1摆动距离','ZAxisAngle0',4,0,10,2,2,'head 1 swing distance',4);  -- @984
INSERT INTO paraminfonumeric VALUES(1,251,'贴头2摆动距离','ZAxisAngle1',4,0,10,2,2,'head 2 swing distance',4);  -- @988
INSERT INTO paraminfonumeric VALUES(1,252,'贴头1真空检测阈值1','VacuuCheckPHead0_0',4,0,100,1,0,'head 1 vacuum threshold 1',4);  -- @992
INSERT INTO paraminfonumeric VALUES(1,253,'贴头1真空检测阈值2','VacuuCheckPHead0_1',4,0,100,1,0,'head 1 vacuum threshold 2',4);  -- @996
INSERT INTO paraminfonumeric VALUES(1,254,'贴头2真空检测阈值1','VacuuCheckPHead1_0',4,0,100,1,0,'head 2 vacuum threshold 1',4);  -- @1000
INSERT INTO paraminfonumeric VALUES(1,255,'贴头2真空检测阈值2','VacuuCheckPHead1_1',4,0,100,1,0,'head 2 vacuum threshold 2',4);  -- @1004
INSERT INTO paraminfonumeric VALUES(1,256,'保留','SysRsv1008',5,0,0,0,0,'reserved',4);  -- @1008
INSERT INTO paraminfonumeric VALUES(1,257,'上视阈值','ThresholdUp',2,0,255,0,0,'up camera threshold',2);  -- @1012
INSERT INTO paraminfonumeric VALUES(1,258,'下视阈值','ThresholdDown',2,0,255,0,0,'down camera threshold',2);  -- @1014
INSERT INTO paraminfonumeric VALUES(1,259,'上视比例系数','FactorUp',4,1,1e+06,0,0,'up camera mm per pixel x 1e6',4);  -- @1016
INSERT INTO paraminfonumeric VALUES(1,260,'下视比例系数','FactorDown',4,1,1e+06,0,0,'down camera mm per pixel x 1e6',4);  -- @1020
INSERT INTO paraminfonumeric VALUES(1,261,'保留','SysRsv1024',5,0,0,0,0,'reserved',4);  -- @1024
INSERT INTO paraminfonumeric VALUES(1,262,'保留','SysRsv1028',5,0,0,0,0,'reserved',4);  -- @1028
INSERT INTO paraminfonumeric VALUES(1,263,'料栈0拉带速度','StationType_0',2,0,100,0,3,'tape pull speed of stack 0',2);  -- @1032
INSERT INTO paraminfonumeric VALUES(1,264,'料栈0步距','StationStep_0',2,0,600,2,2,'feed pitch / tray start of stack 0',2);  -- @1034
INSERT INTO paraminfonumeric VALUES(1,265,'料栈0拉针X','StationX_0',4,0,405,2,2,'tape pull X of stack 0',4);  -- @1036
INSERT INTO paraminfonumeric VALUES(1,266,'料栈0拉针Y','StationY_0',4,0,463,2,2,'tape pull Y of stack 0',4);  -- @1040
INSERT INTO paraminfonumeric VALUES(1,267,'料栈0偏移X','StationDevX_0',4,-20,20,2,2,'pick offset X of stack 0',4);  -- @1044
INSERT INTO paraminfonumeric VALUES(1,268,'料栈0偏移Y','StationDevY_0',4,-20,20,2,2,'pick offset Y of stack 0',4);  -- @1048
INSERT INTO paraminfonumeric VALUES(1,269,'料栈1拉带速度','StationType_1',2,0,100,0,3,'tape pull speed of stack 1',2);  -- @1052
INSERT INTO paraminfonumeric VALUES(1,270,'料栈1步距','StationStep_1',2,0,600,2,2,'feed pitch / tray start of stack 1',2);  -- @1054
INSERT INTO paraminfonumeric VALUES(1,271,'料栈1拉针X','StationX_1',4,0,405,2,2,'tape pull X of stack 1',4);  -- @1056
INSERT INTO paraminfonumeric VALUES(1,272,'料栈1拉针Y','StationY_1',4,0,463,2,2,'tape pull Y of stack 1',4);  -- @1060
INSERT INTO paraminfonumeric VALUES(1,273,'料栈1偏移X','StationDevX_1',4,-20,20,2,2,'pick offset X of stack 1',4);  -- @1064
INSERT INTO paraminfonumeric VALUES(1,274,'料栈1偏移Y','StationDevY_1',4,-20,20,2,2,'pick offset Y of stack 1',4);  -- @1068
INSERT INTO paraminfonumeric VALUES(1,275,'料栈2拉带速度','StationType_2',2,0,100,0,3,'tape pull speed of stack 2',2);  -- @1072
INSERT INTO paraminfonumeric VALUES(1,276,'料栈2步距','StationStep_2',2,0,600,2,2,'feed pitch / tray start of stack 2',2);  -- @1074
INSERT INTO paraminfonumeric VALUES(1,277,'料栈2拉针X','StationX_2',4,0,405,2,2,'tape pull X of stack 2',4);  -- @1076
INSERT INTO paraminfonumeric VALUES(1,278,'料栈2拉针Y','StationY_2',4,0,463,2,2,'tape pull Y of stack 2',4);  -- @1080
INSERT INTO paraminfonumeric VALUES(1,279,'料栈2偏移X','StationDevX_2',4,-20,20,2,2,'pick offset X of stack 2',4);  -- @1084
INSERT INTO paraminfonumeric VALUES(1,280,'料栈2偏移Y','StationDevY_2',4,-20,20,2,2,'pick offset Y of stack 2',4);  -- @1088
INSERT INTO paraminfonumeric VALUES(1,281,'料栈3拉带速度','StationType_3',2,0,100,0,3,'tape pull speed of stack 3',2);  -- @1092
INSERT INTO paraminfonumeric VALUES(1,282,'料栈3步距','StationStep_3',2,0,600,2,2,'feed pitch / tray start of stack 3',2);  -- @1094
INSERT INTO paraminfonumeric VALUES(1,283,'料栈3拉针X','StationX_3',4,0,405,2,2,'tape pull X of stack 3',4);  -- @1096
INSERT INTO paraminfonumeric VALUES(1,284,'料栈3拉针Y','StationY_3',4,0,463,2,2,'tape pull Y of stack 3',4);  -- @1100
INSERT INTO paraminfonumeric VALUES(1,285,'料栈3偏移X','StationDevX_3',4,-20,20,2,2,'pick offset X of stack 3',4);  -- @1104
INSERT INTO paraminfonumeric VALUES(1,286,'料栈3偏移Y','StationDevY_3',4,-20,20,2,2,'pick offset Y of stack 3',4);  -- @1108
INSERT INTO paraminfonumeric VALUES(1,287,'料栈4拉带速度','StationType_4',2,0,100,0,3,'tape pull speed of stack 4',2);  -- @1112
INSERT INTO paraminfonumeric VALUES(1,288,'料栈4步距','StationStep_4',2,0,600,2,2,'feed pitch / tray start of stack 4',2);  -- @1114
INSERT INTO paraminfonumeric VALUES(1,289,'料栈4拉针X','StationX_4',4,0,405,2,2,'tape pull X of stack 4',4);  -- @1116
INSERT INTO paraminfonumeric VALUES(1,290,'料栈4拉针Y','StationY_4',4,0,463,2,2,'tape pull Y of stack 4',4);  -- @1120
INSERT INTO paraminfonumeric VALUES(1,291,'料栈4偏移X','StationDevX_4',4,-20,20,2,2,'pick offset X of stack 4',4);  -- @1124
INSERT INTO paraminfonumeric VALUES(1,292,'料栈4偏移Y','StationDevY_4',4,-20,20,2,2,'pick offset Y of stack 4',4);  -- @1128
INSERT INTO paraminfonumeric VALUES(1,293,'料栈5拉带速度','StationType_5',2,0,100,0,3,'tape pull speed of stack 5',2);  -- @1132
INSERT INTO paraminfonumeric VALUES(1,294,'料栈5步距','StationStep_5',2,0,600,2,2,'feed pitch / tray start of stack 5',2);  -- @1134
INSERT INTO paraminfonumeric VALUES(1,295,'料栈5拉针X','StationX_5',4,0,405,2,2,'tape pull X of stack 5',4);  -- @1136
INSERT INTO paraminfonumeric VALUES(1,296,'料栈5拉针Y','StationY_5',4,0,463,2,2,'tape pull Y of stack 5',4);  -- @1140
INSERT INTO paraminfonumeric VALUES(1,297,'料栈5偏移X','StationDevX_5',4,-20,20,2,2,'pick offset X of stack 5',4);  -- @1144
INSERT INTO paraminfonumeric VALUES(1,298,'料栈5偏移Y','StationDevY_5',4,-20,20,2,2,'pick offset Y of stack 5',4);  -- @1148
INSERT INTO paraminfonumeric VALUES(1,299,'料栈6拉带速度','StationType_6',2,0,100,0,3,'tape pull speed of stack 6',2);  -- @1152
INSERT INTO paraminfonumeric VALUES(1,300,'料栈6步距','StationStep_6',2,0,600,2,2,'feed pitch / tray start of stack 6',2);  -- @1154
INSERT INTO paraminfonumeric VALUES(1,301,'料栈6拉针X','StationX_6',4,0,405,2,2,'tape pull X of stack 6',4);  -- @1156
INSERT INTO paraminfonumeric VALUES(1,302,'料栈6拉针Y','StationY_6',4,0,463,2,2,'tape pull Y of stack 6',4);  -- @1160
INSERT INTO paraminfonumeric VALUES(1,303,'料栈6偏移X','StationDevX_6',4,-20,20,2,2,'pick offset X of stack 6',4);  -- @1164
INSERT INTO paraminfonumeric VALUES(1,304,'料栈6偏移Y','StationDevY_6',4,-20,20,2,2,'pick offset Y of stack 6',4);  -- @1168
INSERT INTO paraminfonumeric VALUES(1,305,'料栈7拉带速度','StationType_7',2,0,100,0,3,'tape pull speed of stack 7',2);  -- @1172
INSERT INTO paraminfonumeric VALUES(1,306,'料栈7步距','StationStep_7',2,0,600,2,2,'feed pitch / tray start of stack 7',2);  -- @1174
INSERT INTO paraminfonumeric VALUES(1,307,'料栈7拉针X','StationX_7',4,0,405,2,2,'tape pull X of stack 7',4);  -- @1176
INSERT INTO paraminfonumeric VALUES(1,308,'料栈7拉针Y','StationY_7',4,0,463,2,2,'tape pull Y of stack 7',4);  -- @1180
INSERT INTO paraminfonumeric VALUES(1,309,'料栈7偏移X','StationDevX_7',4,-20,20,2,2,'pick offset X of stack 7',4);  -- @1184
INSERT INTO paraminfonumeric VALUES(1,310,'料栈7偏移Y','StationDevY_7',4,-20,20,2,2,'pick offset Y of stack 7',4);  -- @1188
INSERT INTO paraminfonumeric VALUES(1,311,'料栈8拉带速度','StationType_8',2,0,100,0,3,'tape pull speed of stack 8',2);  -- @1192
INSERT INTO paraminfonumeric VALUES(1,312,'料栈8步距','StationStep_8',2,0,600,2,2,'feed pitch / tray start of stack 8',2);  -- @1194
INSERT INTO paraminfonumeric VALUES(1,313,'料栈8拉针X','StationX_8',4,0,405,2,2,'tape pull X of stack 8',4);  -- @1196
INSERT INTO paraminfonumeric VALUES(1,314,'料栈8拉针Y','StationY_8',4,0,463,2,2,'tape pull Y of stack 8',4);  -- @1200
INSERT INTO paraminfonumeric VALUES(1,315,'料栈8偏移X','StationDevX_8',4,-20,20,2,2,'pick offset X of stack 8',4);  -- @1204
INSERT INTO paraminfonumeric VALUES(1,316,'料栈8偏移Y','StationDevY_8',4,-20,20,2,2,'pick offset Y of stack 8',4);  -- @1208
INSERT INTO paraminfonumeric VALUES(1,317,'料栈9拉带速度','StationType_9',2,0,100,0,3,'tape pull speed of stack 9',2);  -- @1212
INSERT INTO paraminfonumeric VALUES(1,318,'料栈9步距','StationStep_9',2,0,600,2,2,'feed pitch / tray start of stack 9',2);  -- @1214
INSERT INTO paraminfonumeric VALUES(1,319,'料栈9拉针X','StationX_9',4,0,405,2,2,'tape pull X of stack 9',4);  -- @1216
INSERT INTO paraminfonumeric VALUES(1,320,'料栈9拉针Y','StationY_9',4,0,463,2,2,'tape pull Y of stack 9',4);  -- @1220
INSERT INTO paraminfonumeric VALUES(1,321,'料栈9偏移X','StationDevX_9',4,-20,20,2,2,'pick offset X of stack 9',4);  -- @1224
INSERT INTO paraminfonumeric VALUES(1,322,'料栈9偏移Y','StationDevY_9',4,-20,20,2,2,'pick offset Y of stack 9',4);  -- @1228
INSERT INTO paraminfonumeric VALUES(1,323,'料栈10拉带速度','StationType_10',2,0,100,0,3,'tape pull speed of stack 10',2);  -- @1232
INSERT INTO paraminfonumeric VALUES(1,324,'料栈10步距','StationStep_10',2,0,600,2,2,'feed pitch / tray start of stack 10',2);  -- @1234
INSERT INTO paraminfonumeric VALUES(1,325,'料栈10拉针X','StationX_10',4,0,405,2,2,'tape pull X of stack 10',4);  -- @1236
INSERT INTO paraminfonumeric VALUES(1,326,'料栈10拉针Y','StationY_10',4,0,463,2,2,'tape pull Y of stack 10',4);  -- @1240
INSERT INTO paraminfonumeric VALUES(1,327,'料栈10偏移X','StationDevX_10',4,-20,20,2,2,'pick offset X of stack 10',4);  -- @1244
INSERT INTO paraminfonumeric VALUES(1,328,'料栈10偏移Y','StationDevY_10',4,-20,20,2,2,'pick offset Y of stack 10',4);  -- @1248
INSERT INTO paraminfonumeric VALUES(1,329,'料栈11拉带速度','StationType_11',2,0,100,0,3,'tape pull speed of stack 11',2);  -- @1252
INSERT INTO paraminfonumeric VALUES(1,330,'料栈11步距','StationStep_11',2,0,600,2,2,'feed pitch / tray start of stack 11',2);  -- @1254
INSERT INTO paraminfonumeric VALUES(1,331,'料栈11拉针X','StationX_11',4,0,405,2,2,'tape pull X of stack 11',4);  -- @1256
INSERT INTO paraminfonumeric VALUES(1,332,'料栈11拉针Y','StationY_11',4,0,463,2,2,'tape pull Y of stack 11',4);  -- @1260
INSERT INTO paraminfonumeric VALUES(1,333,'料栈11偏移X','StationDevX_11',4,-20,20,2,2,'pick offset X of stack 11',4);  -- @1264
INSERT INTO paraminfonumeric VALUES(1,334,'料栈11偏移Y','StationDevY_11',4,-20,20,2,2,'pick offset Y of stack 11',4);  -- @1268
INSERT INTO paraminfonumeric VALUES(1,335,'料栈12拉带速度','StationType_12',2,0,100,0,3,'tape pull speed of stack 12',2);  -- @1272
INSERT INTO paraminfonumeric VALUES(1,336,'料栈12步距','StationStep_12',2,0,600,2,2,'feed pitch / tray start of stack 12',2);  -- @1274
INSERT INTO paraminfonumeric VALUES(1,337,'料栈12拉针X','StationX_12',4,0,405,2,2,'tape pull X of stack 12',4);  -- @1276
INSERT INTO paraminfonumeric VALUES(1,338,'料栈12拉针Y','StationY_12',4,0,463,2,2,'tape pull Y of stack 12',4);  -- @1280
INSERT INTO paraminfonumeric VALUES(1,339,'料栈12偏移X','StationDevX_12',4,-20,20,2,2,'pick offset X of stack 12',4);  -- @1284
INSERT INTO paraminfonumeric VALUES(1,340,'料栈12偏移Y','StationDevY_12',4,-20,20,2,2,'pick offset Y of stack 12',4);  -- @1288
INSERT INTO paraminfonumeric VALUES(1,341,'料栈13拉带速度','StationType_13',2,0,100,0,3,'tape pull speed of stack 13',2);  -- @1292
INSERT INTO paraminfonumeric VALUES(1,342,'料栈13步距','StationStep_13',2,0,600,2,2,'feed pitch / tray start of stack 13',2);  -- @1294
INSERT INTO paraminfonumeric VALUES(1,343,'料栈13拉针X','StationX_13',4,0,405,2,2,'tape pull X of stack 13',4);  -- @1296
INSERT INTO paraminfonumeric VALUES(1,344,'料栈13拉针Y','StationY_13',4,0,463,2,2,'tape pull Y of stack 13',4);  -- @1300
INSERT INTO paraminfonumeric VALUES(1,345,'料栈13偏移X','StationDevX_13',4,-20,20,2,2,'pick offset X of stack 13',4);  -- @1304
INSERT INTO paraminfonumeric VALUES(1,346,'料栈13偏移Y','StationDevY_13',4,-20,20,2,2,'pick offset Y of stack 13',4);  -- @1308
INSERT INTO paraminfonumeric VALUES(1,347,'料栈14拉带速度','StationType_14',2,0,100,0,3,'tape pull speed of stack 14',2);  -- @1312
INSERT INTO paraminfonumeric VALUES(1,348,'料栈14步距','StationStep_14',2,0,600,2,2,'feed pitch / tray start of stack 14',2);  -- @1314
INSERT INTO paraminfonumeric VALUES(1,349,'料栈14拉针X','StationX_14',4,0,405,2,2,'tape pull X of stack 14',4);  -- @1316
INSERT INTO paraminfonumeric VALUES(1,350,'料栈14拉针Y','StationY_14',4,0,463,2,2,'tape pull Y of stack 14',4);  -- @1320
INSERT INTO paraminfonumeric VALUES(1,351,'料栈14偏移X','StationDevX_14',4,-20,20,2,2,'pick offset X of stack 14',4);  -- @1324
INSERT INTO paraminfonumeric VALUES(1,352,'料栈14偏移Y','StationDevY_14',4,-20,20,2,2,'pick offset Y of stack 14',4);  -- @1328
INSERT INTO paraminfonumeric VALUES(1,353,'料栈15拉带速度','StationType_15',2,0,100,0,3,'tape pull speed of stack 15',2);  -- @1332
INSERT INTO paraminfonumeric VALUES(1,354,'料栈15步距','StationStep_15',2,0,600,2,2,'feed pitch / tray start of stack 15',2);  -- @1334
INSERT INTO paraminfonumeric VALUES(1,355,'料栈15拉针X','StationX_15',4,0,405,2,2,'tape pull X of stack 15',4);  -- @1336
INSERT INTO paraminfonumeric VALUES(1,356,'料栈15拉针Y','StationY_15',4,0,463,2,2,'tape pull Y of stack 15',4);  -- @1340
INSERT INTO paraminfonumeric VALUES(1,357,'料栈15偏移X','StationDevX_15',4,-20,20,2,2,'pick offset X of stack 15',4);  -- @1344
INSERT INTO paraminfonumeric VALUES(1,358,'料栈15偏移Y','StationDevY_15',4,-20,20,2,2,'pick offset Y of stack 15',4);  -- @1348
INSERT INTO paraminfonumeric VALUES(1,359,'料栈16拉带速度','StationType_16',2,0,100,0,3,'tape pull speed of stack 16',2);  -- @1352
INSERT INTO paraminfonumeric VALUES(1,360,'料栈16步距','StationStep_16',2,0,600,2,2,'feed pitch / tray start of stack 16',2);  -- @1354
INSERT INTO paraminfonumeric VALUES(1,361,'料栈16拉针X','StationX_16',4,0,405,2,2,'tape pull X of stack 16',4);  -- @1356
INSERT INTO paraminfonumeric VALUES(1,362,'料栈16拉针Y','StationY_16',4,0,463,2,2,'tape pull Y of stack 16',4);  -- @1360
INSERT INTO paraminfonumeric VALUES(1,363,'料栈16偏移X','StationDevX_16',4,-20,20,2,2,'pick offset X of stack 16',4);  -- @1364
INSERT INTO paraminfonumeric VALUES(1,364,'料栈16偏移Y','StationDevY_16',4,-20,20,2,2,'pick offset Y of stack 16',4);  -- @1368
INSERT INTO paraminfonumeric VALUES(1,365,'料栈17拉带速度','StationType_17',2,0,100,0,3,'tape pull speed of stack 17',2);  -- @1372
INSERT INTO paraminfonumeric VALUES(1,366,'料栈17步距','StationStep_17',2,0,600,2,2,'feed pitch / tray start of stack 17',2);  -- @1374
INSERT INTO paraminfonumeric VALUES(1,367,'料栈17拉针X','StationX_17',4,0,405,2,2,'tape pull X of stack 17',4);  -- @1376
INSERT INTO paraminfonumeric VALUES(1,368,'料栈17拉针Y','StationY_17',4,0,463,2,2,'tape pull Y of stack 17',4);  -- @1380
INSERT INTO paraminfonumeric VALUES(1,369,'料栈17偏移X','StationDevX_17',4,-20,20,2,2,'pick offset X of stack 17',4);  -- @1384
INSERT INTO paraminfonumeric VALUES(1,370,'料栈17偏移Y','StationDevY_17',4,-20,20,2,2,'pick offset Y of stack 17',4);  -- @1388
INSERT INTO paraminfonumeric VALUES(1,371,'料栈18拉带速度','StationType_18',2,0,100,0,3,'tape pull speed of stack 18',2);  -- @1392
INSERT INTO paraminfonumeric VALUES(1,372,'料栈18步距','StationStep_18',2,0,600,2,2,'feed pitch / tray start of stack 18',2);  -- @1394
INSERT INTO paraminfonumeric VALUES(1,373,'料栈18拉针X','StationX_18',4,0,405,2,2,'tape pull X of stack 18',4);  -- @1396
INSERT INTO paraminfonumeric VALUES(1,374,'料栈18拉针Y','StationY_18',4,0,463,2,2,'tape pull Y of stack 18',4);  -- @1400
INSERT INTO paraminfonumeric VALUES(1,375,'料栈18偏移X','StationDevX_18',4,-20,20,2,2,'pick offset X of stack 18',4);  -- @1404
INSERT INTO paraminfonumeric VALUES(1,376,'料栈18偏移Y','StationDevY_18',4,-20,20,2,2,'pick offset Y of stack 18',4);  -- @1408
INSERT INTO paraminfonumeric VALUES(1,377,'料栈19拉带速度','StationType_19',2,0,100,0,3,'tape pull speed of stack 19',2);  -- @1412
INSERT INTO paraminfonumeric VALUES(1,378,'料栈19步距','StationStep_19',2,0,600,2,2,'feed pitch / tray start of stack 19',2);  -- @1414
INSERT INTO paraminfonumeric VALUES(1,379,'料栈19拉针X','StationX_19',4,0,405,2,2,'tape pull X of stack 19',4);  -- @1416
INSERT INTO paraminfonumeric VALUES(1,380,'料栈19拉针Y','StationY_19',4,0,463,2,2,'tape pull Y of stack 19',4);  -- @1420
INSERT INTO paraminfonumeric VALUES(1,381,'料栈19偏移X','StationDevX_19',4,-20,20,2,2,'pick offset X of stack 19',4);  -- @1424
INSERT INTO paraminfonumeric VALUES(1,382,'料栈19偏移Y','StationDevY_19',4,-20,20,2,2,'pick offset Y of stack 19',4);  -- @1428
INSERT INTO paraminfonumeric VALUES(1,383,'料栈20拉带速度','StationType_20',2,0,100,0,3,'tape pull speed of stack 20',2);  -- @1432
INSERT INTO paraminfonumeric VALUES(1,384,'料栈20步距','StationStep_20',2,0,600,2,2,'feed pitch / tray start of stack 20',2);  -- @1434
INSERT INTO paraminfonumeric VALUES(1,385,'料栈20拉针X','StationX_20',4,0,405,2,2,'tape pull X of stack 20',4);  -- @1436
INSERT INTO paraminfonumeric VALUES(1,386,'料栈20拉针Y','StationY_20',4,0,463,2,2,'tape pull Y of stack 20',4);  -- @1440
INSERT INTO paraminfonumeric VALUES(1,387,'料栈20偏移X','StationDevX_20',4,-20,20,2,2,'pick offset X of stack 20',4);  -- @1444
INSERT INTO paraminfonumeric VALUES(1,388,'料栈20偏移Y','StationDevY_20',4,-20,20,2,2,'pick offset Y of stack 20',4);  -- @1448
INSERT INTO paraminfonumeric VALUES(1,389,'料栈21拉带速度','StationType_21',2,0,100,0,3,'tape pull speed of stack 21',2);  -- @1452
INSERT INTO paraminfonumeric VALUES(1,390,'料栈21步距','StationStep_21',2,0,600,2,2,'feed pitch / tray start of stack 21',2);  -- @1454
INSERT INTO paraminfonumeric VALUES(1,391,'料栈21拉针X','StationX_21',4,0,405,2,2,'tape pull X of stack 21',4);  -- @1456
INSERT INTO paraminfonumeric VALUES(1,392,'料栈21拉针Y','StationY_21',4,0,463,2,2,'tape pull Y of stack 21',4);  -- @1460
INSERT INTO paraminfonumeric VALUES(1,393,'料栈21偏移X','StationDevX_21',4,-20,20,2,2,'pick offset X of stack 21',4);  -- @1464
INSERT INTO paraminfonumeric VALUES(1,394,'料栈21偏移Y','StationDevY_21',4,-20,20,2,2,'pick offset Y of stack 21',4);  -- @1468
INSERT INTO paraminfonumeric VALUES(1,395,'料栈22拉带速度','StationType_22',2,0,100,0,3,'tape pull speed of stack 22',2);  -- @1472
INSERT INTO paraminfonumeric VALUES(1,396,'料栈22步距','StationStep_22',2,0,600,2,2,'feed pitch / tray start of stack 22',2);  -- @1474
INSERT INTO paraminfonumeric VALUES(1,397,'料栈22拉针X','StationX_22',4,0,405,2,2,'tape pull X of stack 22',4);  -- @1476
INSERT INTO paraminfonumeric VALUES(1,398,'料栈22拉针Y','StationY_22',4,0,463,2,2,'tape pull Y of stack 22',4);  -- @1480
INSERT INTO paraminfonumeric VALUES(1,399,'料栈22偏移X','StationDevX_22',4,-20,20,2,2,'pick offset X of stack 22',4);  -- @1484
INSERT INTO paraminfonumeric VALUES(1,400,'料栈22偏移Y','StationDevY_22',4,-20,20,2,2,'pick offset Y of stack 22',4);  -- @1488
INSERT INTO paraminfonumeric VALUES(1,401,'料栈23拉带速度','StationType_23',2,0,100,0,3,'tape pull speed of stack 23',2);  -- @1492
INSERT INTO paraminfonumeric VALUES(1,402,'料栈23步距','StationStep_23',2,0,600,2,2,'feed pitch / tray start of stack 23',2);  -- @1494
INSERT INTO paraminfonumeric VALUES(1,403,'料栈23拉针X','StationX_23',4,0,405,2,2,'tape pull X of stack 23',4);  -- @1496
INSERT INTO paraminfonumeric VALUES(1,404,'料栈23拉针Y','StationY_23',4,0,463,2,2,'tape pull Y of stack 23',4);  -- @1500
INSERT INTO paraminfonumeric VALUES(1,405,'料栈23偏移X','StationDevX_23',4,-20,20,2,2,'pick offset X of stack 23',4);  -- @1504
INSERT INTO paraminfonumeric VALUES(1,406,'料栈23偏移Y','StationDevY_23',4,-20,20,2,2,'pick offset Y of stack 23',4);  -- @1508
INSERT INTO paraminfonumeric VALUES(1,407,'料栈24拉带速度','StationType_24',2,0,100,0,3,'tape pull speed of stack 24',2);  -- @1512
INSERT INTO paraminfonumeric VALUES(1,408,'料栈24步距','StationStep_24',2,0,600,2,2,'feed pitch / tray start of stack 24',2);  -- @1514
INSERT INTO paraminfonumeric VALUES(1,409,'料栈24拉针X','StationX_24',4,0,405,2,2,'tape pull X of stack 24',4);  -- @1516
INSERT INTO paraminfonumeric VALUES(1,410,'料栈24拉针Y','StationY_24',4,0,463,2,2,'tape pull Y of stack 24',4);  -- @1520
INSERT INTO paraminfonumeric VALUES(1,411,'料栈24偏移X','StationDevX_24',4,-20,20,2,2,'pick offset X of stack 24',4);  -- @1524
INSERT INTO paraminfonumeric VALUES(1,412,'料栈24偏移Y','StationDevY_24',4,-20,20,2,2,'pick offset Y of stack 24',4);  -- @1528
INSERT INTO paraminfonumeric VALUES(1,413,'料栈25拉带速度','StationType_25',2,0,100,0,3,'tape pull speed of stack 25',2);  -- @1532
INSERT INTO paraminfonumeric VALUES(1,414,'料栈25步距','StationStep_25',2,0,600,2,2,'feed pitch / tray start of stack 25',2);  -- @1534
INSERT INTO paraminfonumeric VALUES(1,415,'料栈25拉针X','StationX_25',4,0,405,2,2,'tape pull X of stack 25',4);  -- @1536
INSERT INTO paraminfonumeric VALUES(1,416,'料栈25拉针Y','StationY_25',4,0,463,2,2,'tape pull Y of stack 25',4);  -- @1540
INSERT INTO paraminfonumeric VALUES(1,417,'料栈25偏移X','StationDevX_25',4,-20,20,2,2,'pick offset X of stack 25',4);  -- @1544
INSERT INTO paraminfonumeric VALUES(1,418,'料栈25偏移Y','StationDevY_25',4,-20,20,2,2,'pick offset Y of stack 25',4);  -- @1548
INSERT INTO paraminfonumeric VALUES(1,419,'料栈26拉带速度','StationType_26',2,0,100,0,3,'tape pull speed of stack 26',2);  -- @1552
INSERT INTO paraminfonumeric VALUES(1,420,'料栈26步距','StationStep_26',2,0,600,2,2,'feed pitch / tray start of stack 26',2);  -- @1554
INSERT INTO paraminfonumeric VALUES(1,421,'料栈26拉针X','StationX_26',4,0,405,2,2,'tape pull X of stack 26',4);  -- @1556
INSERT INTO paraminfonumeric VALUES(1,422,'料栈26拉针Y','StationY_26',4,0,463,2,2,'tape pull Y of stack 26',4);  -- @1560
INSERT INTO paraminfonumeric VALUES(1,423,'料栈26偏移X','StationDevX_26',4,-20,20,2,2,'pick offset X of stack 26',4);  -- @1564
INSERT INTO paraminfonumeric VALUES(1,424,'料栈26偏移Y','StationDevY_26',4,-20,20,2,2,'pick offset Y of stack 26',4);  -- @1568
INSERT INTO paraminfonumeric VALUES(1,425,'料栈27拉带速度','StationType_27',2,0,100,0,3,'tape pull speed of stack 27',2);  -- @1572
INSERT INTO paraminfonumeric VALUES(1,426,'料栈27步距','StationStep_27',2,0,600,2,2,'feed pitch / tray start of stack 27',2);  -- @1574
INSERT INTO paraminfonumeric VALUES(1,427,'料栈27拉针X','StationX_27',4,0,405,2,2,'tape pull X of stack 27',4);  -- @1576
INSERT INTO paraminfonumeric VALUES(1,428,'料栈27拉针Y','StationY_27',4,0,463,2,2,'tape pull Y of stack 27',4);  -- @1580
INSERT INTO paraminfonumeric VALUES(1,429,'料栈27偏移X','StationDevX_27',4,-20,20,2,2,'pick offset X of stack 27',4);  -- @1584
INSERT INTO paraminfonumeric VALUES(1,430,'料栈27偏移Y','StationDevY_27',4,-20,20,2,2,'pick offset Y of stack 27',4);  -- @1588
INSERT INTO paraminfonumeric VALUES(1,431,'料栈28拉带速度','StationType_28',2,0,100,0,3,'tape pull speed of stack 28',2);  -- @1592
INSERT INTO paraminfonumeric VALUES(1,432,'料栈28步距','StationStep_28',2,0,600,2,2,'feed pitch / tray start of stack 28',2);  -- @1594
INSERT INTO paraminfonumeric VALUES(1,433,'料栈28拉针X','StationX_28',4,0,405,2,2,'tape pull X of stack 28',4);  -- @1596
INSERT INTO paraminfonumeric VALUES(1,434,'料栈28拉针Y','StationY_28',4,0,463,2,2,'tape pull Y of stack 28',4);  -- @1600
INSERT INTO paraminfonumeric VALUES(1,435,'料栈28偏移X','StationDevX_28',4,-20,20,2,2,'pick offset X of stack 28',4);  -- @1604
INSERT INTO paraminfonumeric VALUES(1,436,'料栈28偏移Y','StationDevY_28',4,-20,20,2,2,'pick offset Y of stack 28',4);  -- @1608
INSERT INTO paraminfonumeric VALUES(1,437,'料栈29拉带速度','StationType_29',2,0,100,0,3,'tape pull speed of stack 29',2);  -- @1612
INSERT INTO paraminfonumeric VALUES(1,438,'料栈29步距','StationStep_29',2,0,600,2,2,'feed pitch / tray start of stack 29',2);  -- @1614
INSERT INTO paraminfonumeric VALUES(1,439,'料栈29拉针X','StationX_29',4,0,405,2,2,'tape pull X of stack 29',4);  -- @1616
INSERT INTO paraminfonumeric VALUES(1,440,'料栈29拉针Y','StationY_29',4,0,463,2,2,'tape pull Y of stack 29',4);  -- @1620
INSERT INTO paraminfonumeric VALUES(1,441,'料栈29偏移X','StationDevX_29',4,-20,20,2,2,'pick offset X of stack 29',4);  -- @1624
INSERT INTO paraminfonumeric VALUES(1,442,'料栈29偏移Y','StationDevY_29',4,-20,20,2,2,'pick offset Y of stack 29',4);  -- @1628
INSERT INTO paraminfonumeric VALUES(1,443,'料栈30拉带速度','StationType_30',2,0,100,0,3,'tape pull speed of stack 30',2);  -- @1632
INSERT INTO paraminfonumeric VALUES(1,444,'料栈30步距','StationStep_30',2,0,600,2,2,'feed pitch / tray start of stack 30',2);  -- @1634
INSERT INTO paraminfonumeric VALUES(1,445,'料栈30拉针X','StationX_30',4,0,405,2,2,'tape pull X of stack 30',4);  -- @1636
INSERT INTO paraminfonumeric VALUES(1,446,'料栈30拉针Y','StationY_30',4,0,463,2,2,'tape pull Y of stack 30',4);  -- @1640
INSERT INTO paraminfonumeric VALUES(1,447,'料栈30偏移X','StationDevX_30',4,-20,20,2,2,'pick offset X of stack 30',4);  -- @1644
INSERT INTO paraminfonumeric VALUES(1,448,'料栈30偏移Y','StationDevY_30',4,-20,20,2,2,'pick offset Y of stack 30',4);  -- @1648
INSERT INTO paraminfonumeric VALUES(1,449,'料栈31拉带速度','StationType_31',2,0,100,0,3,'tape pull speed of stack 31',2);  -- @1652
INSERT INTO paraminfonumeric VALUES(1,450,'料栈31步距','StationStep_31',2,0,600,2,2,'feed pitch / tray start of stack 31',2);  -- @1654
INSERT INTO paraminfonumeric VALUES(1,451,'料栈31拉针X','StationX_31',4,0,405,2,2,'tape pull X of stack 31',4);  -- @1656
INSERT INTO paraminfonumeric VALUES(1,452,'料栈31拉针Y','StationY_31',4,0,463,2,2,'tape pull Y of stack 31',4);  -- @1660
INSERT INTO paraminfonumeric VALUES(1,453,'料栈31偏移X','StationDevX_31',4,-20,20,2,2,'pick offset X of stack 31',4);  -- @1664
INSERT INTO paraminfonumeric VALUES(1,454,'料栈31偏移Y','StationDevY_31',4,-20,20,2,2,'pick offset Y of stack 31',4);  -- @1668
INSERT INTO paraminfonumeric VALUES(1,455,'料栈32拉带速度','StationType_32',2,0,100,0,3,'tape pull speed of stack 32',2);  -- @1672
INSERT INTO paraminfonumeric VALUES(1,456,'料栈32步距','StationStep_32',2,0,600,2,2,'feed pitch / tray start of stack 32',2);  -- @1674
INSERT INTO paraminfonumeric VALUES(1,457,'料栈32拉针X','StationX_32',4,0,405,2,2,'tape pull X of stack 32',4);  -- @1676
INSERT INTO paraminfonumeric VALUES(1,458,'料栈32拉针Y','StationY_32',4,0,463,2,2,'tape pull Y of stack 32',4);  -- @1680
INSERT INTO paraminfonumeric VALUES(1,459,'料栈32偏移X','StationDevX_32',4,-20,20,2,2,'pick offset X of stack 32',4);  -- @1684
INSERT INTO paraminfonumeric VALUES(1,460,'料栈32偏移Y','StationDevY_32',4,-20,20,2,2,'pick offset Y of stack 32',4);  -- @1688
INSERT INTO paraminfonumeric VALUES(1,461,'料栈33拉带速度','StationType_33',2,0,100,0,3,'tape pull speed of stack 33',2);  -- @1692
INSERT INTO paraminfonumeric VALUES(1,462,'料栈33步距','StationStep_33',2,0,600,2,2,'feed pitch / tray start of stack 33',2);  -- @1694
INSERT INTO paraminfonumeric VALUES(1,463,'料栈33拉针X','StationX_33',4,0,405,2,2,'tape pull X of stack 33',4);  -- @1696
INSERT INTO paraminfonumeric VALUES(1,464,'料栈33拉针Y','StationY_33',4,0,463,2,2,'tape pull Y of stack 33',4);  -- @1700
INSERT INTO paraminfonumeric VALUES(1,465,'料栈33偏移X','StationDevX_33',4,-20,20,2,2,'pick offset X of stack 33',4);  -- @1704
INSERT INTO paraminfonumeric VALUES(1,466,'料栈33偏移Y','StationDevY_33',4,-20,20,2,2,'pick offset Y of stack 33',4);  -- @1708
INSERT INTO paraminfonumeric VALUES(1,467,'料栈34拉带速度','StationType_34',2,0,100,0,3,'tape pull speed of stack 34',2);  -- @1712
INSERT INTO paraminfonumeric VALUES(1,468,'料栈34步距','StationStep_34',2,0,600,2,2,'feed pitch / tray start of stack 34',2);  -- @1714
INSERT INTO paraminfonumeric VALUES(1,469,'料栈34拉针X','StationX_34',4,0,405,2,2,'tape pull X of stack 34',4);  -- @1716
INSERT INTO paraminfonumeric VALUES(1,470,'料栈34拉针Y','StationY_34',4,0,463,2,2,'tape pull Y of stack 34',4);  -- @1720
INSERT INTO paraminfonumeric VALUES(1,471,'料栈34偏移X','StationDevX_34',4,-20,20,2,2,'pick offset X of stack 34',4);  -- @1724
INSERT INTO paraminfonumeric VALUES(1,472,'料栈34偏移Y','StationDevY_34',4,-20,20,2,2,'pick offset Y of stack 34',4);  -- @1728
INSERT INTO paraminfonumeric VALUES(1,473,'料栈35拉带速度','StationType_35',2,0,100,0,3,'tape pull speed of stack 35',2);  -- @1732
INSERT INTO paraminfonumeric VALUES(1,474,'料栈35步距','StationStep_35',2,0,600,2,2,'feed pitch / tray start of stack 35',2);  -- @1734
INSERT INTO paraminfonumeric VALUES(1,475,'料栈35拉针X','StationX_35',4,0,405,2,2,'tape pull X of stack 35',4);  -- @1736
INSERT INTO paraminfonumeric VALUES(1,476,'料栈35拉针Y','StationY_35',4,0,463,2,2,'tape pull Y of stack 35',4);  -- @1740
INSERT INTO paraminfonumeric VALUES(1,477,'料栈35偏移X','StationDevX_35',4,-20,20,2,2,'pick offset X of stack 35',4);  -- @1744
INSERT INTO paraminfonumeric VALUES(1,478,'料栈35偏移Y','StationDevY_35',4,-20,20,2,2,'pick offset Y of stack 35',4);  -- @1748
INSERT INTO paraminfonumeric VALUES(1,479,'料栈36拉带速度','StationType_36',2,0,100,0,3,'tape pull speed of stack 36',2);  -- @1752
INSERT INTO paraminfonumeric VALUES(1,480,'料栈36步距','StationStep_36',2,0,600,2,2,'feed pitch / tray start of stack 36',2);  -- @1754
INSERT INTO paraminfonumeric VALUES(1,481,'料栈36拉针X','StationX_36',4,0,405,2,2,'tape pull X of stack 36',4);  -- @1756
INSERT INTO paraminfonumeric VALUES(1,482,'料栈36拉针Y','StationY_36',4,0,463,2,2,'tape pull Y of stack 36',4);  -- @1760
INSERT INTO paraminfonumeric VALUES(1,483,'料栈36偏移X','StationDevX_36',4,-20,20,2,2,'pick offset X of stack 36',4);  -- @1764
INSERT INTO paraminfonumeric VALUES(1,484,'料栈36偏移Y','StationDevY_36',4,-20,20,2,2,'pick offset Y of stack 36',4);  -- @1768
INSERT INTO paraminfonumeric VALUES(1,485,'料栈37拉带速度','StationType_37',2,0,100,0,3,'tape pull speed of stack 37',2);  -- @1772
INSERT INTO paraminfonumeric VALUES(1,486,'料栈37步距','StationStep_37',2,0,600,2,2,'feed pitch / tray start of stack 37',2);  -- @1774
INSERT INTO paraminfonumeric VALUES(1,487,'料栈37拉针X','StationX_37',4,0,405,2,2,'tape pull X of stack 37',4);  -- @1776
INSERT INTO paraminfonumeric VALUES(1,488,'料栈37拉针Y','StationY_37',4,0,463,2,2,'tape pull Y of stack 37',4);  -- @1780
INSERT INTO paraminfonumeric VALUES(1,489,'料栈37偏移X','StationDevX_37',4,-20,20,2,2,'pick offset X of stack 37',4);  -- @1784
INSERT INTO paraminfonumeric VALUES(1,490,'料栈37偏移Y','StationDevY_37',4,-20,20,2,2,'pick offset Y of stack 37',4);  -- @1788
INSERT INTO paraminfonumeric VALUES(1,491,'料栈38拉带速度','StationType_38',2,0,100,0,3,'tape pull speed of stack 38',2);  -- @1792
INSERT INTO paraminfonumeric VALUES(1,492,'料栈38步距','StationStep_38',2,0,600,2,2,'feed pitch / tray start of stack 38',2);  -- @1794
INSERT INTO paraminfonumeric VALUES(1,493,'料栈38拉针X','StationX_38',4,0,405,2,2,'tape pull X of stack 38',4);  -- @1796
INSERT INTO paraminfonumeric VALUES(1,494,'料栈38拉针Y','StationY_38',4,0,463,2,2,'tape pull Y of stack 38',4);  -- @1800
INSERT INTO paraminfonumeric VALUES(1,495,'料栈38偏移X','StationDevX_38',4,-20,20,2,2,'pick offset X of stack 38',4);  -- @1804
INSERT INTO paraminfonumeric VALUES(1,496,'料栈38偏移Y','StationDevY_38',4,-20,20,2,2,'pick offset Y of stack 38',4);  -- @1808
INSERT INTO paraminfonumeric VALUES(1,497,'料栈39拉带速度','StationType_39',2,0,100,0,3,'tape pull speed of stack 39',2);  -- @1812
INSERT INTO paraminfonumeric VALUES(1,498,'料栈39步距','StationStep_39',2,0,600,2,2,'feed pitch / tray start of stack 39',2);  -- @1814
INSERT INTO paraminfonumeric VALUES(1,499,'料栈39拉针X','StationX_39',4,0,405,2,2,'tape pull X of stack 39',4);  -- @1816
INSERT INTO paraminfonumeric VALUES(1,500,'料栈39拉针Y','StationY_39',4,0,463,2,2,'tape pull Y of stack 39',4);  -- @1820
INSERT INTO paraminfonumeric VALUES(1,501,'料栈39偏移X','StationDevX_39',4,-20,20,2,2,'pick offset X of stack 39',4);  -- @1824
INSERT INTO paraminfonumeric VALUES(1,502,'料栈39偏移Y','StationDevY_39',4,-20,20,2,2,'pick offset Y of stack 39',4);  -- @1828
INSERT INTO paraminfonumeric VALUES(1,503,'料栈40拉带速度','StationType_40',2,0,100,0,3,'tape pull speed of stack 40',2);  -- @1832
INSERT INTO paraminfonumeric VALUES(1,504,'料栈40步距','StationStep_40',2,0,600,2,2,'feed pitch / tray start of stack 40',2);  -- @1834
INSERT INTO paraminfonumeric VALUES(1,505,'料栈40拉针X','StationX_40',4,0,405,2,2,'tape pull X of stack 40',4);  -- @1836
INSERT INTO paraminfonumeric VALUES(1,506,'料栈40拉针Y','StationY_40',4,0,463,2,2,'tape pull Y of stack 40',4);  -- @1840
INSERT INTO paraminfonumeric VALUES(1,507,'料栈40偏移X','StationDevX_40',4,-20,20,2,2,'pick offset X of stack 40',4);  -- @1844
INSERT INTO paraminfonumeric VALUES(1,508,'料栈40偏移Y','StationDevY_40',4,-20,20,2,2,'pick offset Y of stack 40',4);  -- @1848
INSERT INTO paraminfonumeric VALUES(1,509,'料栈41拉带速度','StationType_41',2,0,100,0,3,'tape pull speed of stack 41',2);  -- @1852
INSERT INTO paraminfonumeric VALUES(1,510,'料栈41步距','StationStep_41',2,0,600,2,2,'feed pitch / tray start of stack 41',2);  -- @1854
INSERT INTO paraminfonumeric VALUES(1,511,'料栈41拉针X','StationX_41',4,0,405,2,2,'tape pull X of stack 41',4);  -- @1856
INSERT INTO paraminfonumeric VALUES(1,512,'料栈41拉针Y','StationY_41',4,0,463,2,2,'tape pull Y of stack 41',4);  -- @1860
INSERT INTO paraminfonumeric VALUES(1,513,'料栈41偏移X','StationDevX_41',4,-20,20,2,2,'pick offset X of stack 41',4);  -- @1864
INSERT INTO paraminfonumeric VALUES(1,514,'料栈41偏移Y','StationDevY_41',4,-20,20,2,2,'pick offset Y of stack 41',4);  -- @1868
INSERT INTO paraminfonumeric VALUES(1,515,'料栈42拉带速度','StationType_42',2,0,100,0,3,'tape pull speed of stack 42',2);  -- @1872
INSERT INTO paraminfonumeric VALUES(1,516,'料栈42步距','StationStep_42',2,0,600,2,2,'feed pitch / tray start of stack 42',2);  -- @1874
INSERT INTO paraminfonumeric VALUES(1,517,'料栈42拉针X','StationX_42',4,0,405,2,2,'tape pull X of stack 42',4);  -- @1876
INSERT INTO paraminfonumeric VALUES(1,518,'料栈42拉针Y','StationY_42',4,0,463,2,2,'tape pull Y of stack 42',4);  -- @1880
INSERT INTO paraminfonumeric VALUES(1,519,'料栈42偏移X','StationDevX_42',4,-20,20,2,2,'pick offset X of stack 42',4);  -- @1884
INSERT INTO paraminfonumeric VALUES(1,520,'料栈42偏移Y','StationDevY_42',4,-20,20,2,2,'pick offset Y of stack 42',4);  -- @1888
INSERT INTO paraminfonumeric VALUES(1,521,'料栈43拉带速度','StationType_43',2,0,100,0,3,'tape pull speed of stack 43',2);  -- @1892
INSERT INTO paraminfonumeric VALUES(1,522,'料栈43步距','StationStep_43',2,0,600,2,2,'feed pitch / tray start of stack 43',2);  -- @1894
INSERT INTO paraminfonumeric VALUES(1,523,'料栈43拉针X','StationX_43',4,0,405,2,2,'tape pull X of stack 43',4);  -- @1896
INSERT INTO paraminfonumeric VALUES(1,524,'料栈43拉针Y','StationY_43',4,0,463,2,2,'tape pull Y of stack 43',4);  -- @1900
INSERT INTO paraminfonumeric VALUES(1,525,'料栈43偏移X','StationDevX_43',4,-20,20,2,2,'pick offset X of stack 43',4);  -- @1904
INSERT INTO paraminfonumeric VALUES(1,526,'料栈43偏移Y','StationDevY_43',4,-20,20,2,2,'pick offset Y of stack 43',4);  -- @1908
INSERT INTO paraminfonumeric VALUES(1,527,'料栈44拉带速度','StationType_44',2,0,100,0,3,'tape pull speed of stack 44',2);  -- @1912
INSERT INTO paraminfonumeric VALUES(1,528,'料栈44步距','StationStep_44',2,0,600,2,2,'feed pitch / tray start of stack 44',2);  -- @1914
INSERT INTO paraminfonumeric VALUES(1,529,'料栈44拉针X','StationX_44',4,0,405,2,2,'tape pull X of stack 44',4);  -- @1916
INSERT INTO paraminfonumeric VALUES(1,530,'料栈44拉针Y','StationY_44',4,0,463,2,2,'tape pull Y of stack 44',4);  -- @1920
INSERT INTO paraminfonumeric VALUES(1,531,'料栈44偏移X','StationDevX_44',4,-20,20,2,2,'pick offset X of stack 44',4);  -- @1924
INSERT INTO paraminfonumeric VALUES(1,532,'料栈44偏移Y','StationDevY_44',4,-20,20,2,2,'pick offset Y of stack 44',4);  -- @1928
INSERT INTO paraminfonumeric VALUES(1,533,'料栈45拉带速度','StationType_45',2,0,100,0,3,'tape pull speed of stack 45',2);  -- @1932
INSERT INTO paraminfonumeric VALUES(1,534,'料栈45步距','StationStep_45',2,0,600,2,2,'feed pitch / tray start of stack 45',2);  -- @1934
INSERT INTO paraminfonumeric VALUES(1,535,'料栈45拉针X','StationX_45',4,0,405,2,2,'tape pull X of stack 45',4);  -- @1936
INSERT INTO paraminfonumeric VALUES(1,536,'料栈45拉针Y','StationY_45',4,0,463,2,2,'tape pull Y of stack 45',4);  -- @1940
INSERT INTO paraminfonumeric VALUES(1,537,'料栈45偏移X','StationDevX_45',4,-20,20,2,2,'pick offset X of stack 45',4);  -- @1944
INSERT INTO paraminfonumeric VALUES(1,538,'料栈45偏移Y','StationDevY_45',4,-20,20,2,2,'pick offset Y of stack 45',4);  -- @1948
INSERT INTO paraminfonumeric VALUES(1,539,'料栈46拉带速度','StationType_46',2,0,100,0,3,'tape pull speed of stack 46',2);  -- @1952
INSERT INTO paraminfonumeric VALUES(1,540,'料栈46步距','StationStep_46',2,0,600,2,2,'feed pitch / tray start of stack 46',2);  -- @1954
INSERT INTO paraminfonumeric VALUES(1,541,'料栈46拉针X','StationX_46',4,0,405,2,2,'tape pull X of stack 46',4);  -- @1956
INSERT INTO paraminfonumeric VALUES(1,542,'料栈46拉针Y','StationY_46',4,0,463,2,2,'tape pull Y of stack 46',4);  -- @1960
INSERT INTO paraminfonumeric VALUES(1,543,'料栈46偏移X','StationDevX_46',4,-20,20,2,2,'pick offset X of stack 46',4);  -- @1964
INSERT INTO paraminfonumeric VALUES(1,544,'料栈46偏移Y','StationDevY_46',4,-20,20,2,2,'pick offset Y of stack 46',4);  -- @1968
INSERT INTO paraminfonumeric VALUES(1,545,'料栈47拉带速度','StationType_47',2,0,100,0,3,'tape pull speed of stack 47',2);  -- @1972
INSERT INTO paraminfonumeric VALUES(1,546,'料栈47步距','StationStep_47',2,0,600,2,2,'feed pitch / tray start of stack 47',2);  -- @1974
INSERT INTO paraminfonumeric VALUES(1,547,'料栈47拉针X','StationX_47',4,0,405,2,2,'tape pull X of stack 47',4);  -- @1976
INSERT INTO paraminfonumeric VALUES(1,548,'料栈47拉针Y','StationY_47',4,0,463,2,2,'tape pull Y of stack 47',4);  -- @1980
INSERT INTO paraminfonumeric VALUES(1,549,'料栈47偏移X','StationDevX_47',4,-20,20,2,2,'pick offset X of stack 47',4);  -- @1984
INSERT INTO paraminfonumeric VALUES(1,550,'料栈47偏移Y','StationDevY_47',4,-20,20,2,2,'pick offset Y of stack 47',4);  -- @1988
INSERT INTO paraminfonumeric VALUES(1,551,'料栈48拉带速度','StationType_48',2,0,100,0,3,'tape pull speed of stack 48',2);  -- @1992
INSERT INTO paraminfonumeric VALUES(1,552,'料栈48步距','StationStep_48',2,0,600,2,2,'feed pitch / tray start of stack 48',2);  -- @1994
INSERT INTO paraminfonumeric VALUES(1,553,'料栈48拉针X','StationX_48',4,0,405,2,2,'tape pull X of stack 48',4);  -- @1996
INSERT INTO paraminfonumeric VALUES(1,554,'料栈48拉针Y','StationY_48',4,0,463,2,2,'tape pull Y of stack 48',4);  -- @2000
INSERT INTO paraminfonumeric VALUES(1,555,'料栈48偏移X','StationDevX_48',4,-20,20,2,2,'pick offset X of stack 48',4);  -- @2004
INSERT INTO paraminfonumeric VALUES(1,556,'料栈48偏移Y','StationDevY_48',4,-20,20,2,2,'pick offset Y of stack 48',4);  -- @2008
INSERT INTO paraminfonumeric VALUES(1,557,'料栈49拉带速度','StationType_49',2,0,100,0,3,'tape pull speed of stack 49',2);  -- @2012
INSERT INTO paraminfonumeric VALUES(1,558,'料栈49步距','StationStep_49',2,0,600,2,2,'feed pitch / tray start of stack 49',2);  -- @2014
INSERT INTO paraminfonumeric VALUES(1,559,'料栈49拉针X','StationX_49',4,0,405,2,2,'tape pull X of stack 49',4);  -- @2016
INSERT INTO paraminfonumeric VALUES(1,560,'料栈49拉针Y','StationY_49',4,0,463,2,2,'tape pull Y of stack 49',4);  -- @2020
INSERT INTO paraminfonumeric VALUES(1,561,'料栈49偏移X','StationDevX_49',4,-20,20,2,2,'pick offset X of stack 49',4);  -- @2024
INSERT INTO paraminfonumeric VALUES(1,562,'料栈49偏移Y','StationDevY_49',4,-20,20,2,2,'pick offset Y of stack 49',4);  -- @2028
INSERT INTO paraminfonumeric VALUES(1,563,'料栈50拉带速度','StationType_50',2,0,100,0,3,'tape pull speed of stack 50',2);  -- @2032
INSERT INTO paraminfonumeric VALUES(1,564,'料栈50步距','StationStep_50',2,0,600,2,2,'feed pitch / tray start of stack 50',2);  -- @2034
INSERT INTO paraminfonumeric VALUES(1,565,'料栈50拉针X','StationX_50',4,0,405,2,2,'tape pull X of stack 50',4);  -- @2036
INSERT INTO paraminfonumeric VALUES(1,566,'料栈50拉针Y','StationY_50',4,0,463,2,2,'tape pull Y of stack 50',4);  -- @2040
INSERT INTO paraminfonumeric VALUES(1,567,'料栈50偏移X','StationDevX_50',4,-20,20,2,2,'pick offset X of stack 50',4);  -- @2044
INSERT INTO paraminfonumeric VALUES(1,568,'料栈50偏移Y','StationDevY_50',4,-20,20,2,2,'pick offset Y of stack 50',4);  -- @2048
INSERT INTO paraminfonumeric VALUES(1,569,'料栈51拉带速度','StationType_51',2,0,100,0,3,'tape pull speed of stack 51',2);  -- @2052
INSERT INTO paraminfonumeric VALUES(1,570,'料栈51步距','StationStep_51',2,0,600,2,2,'feed pitch / tray start of stack 51',2);  -- @2054
INSERT INTO paraminfonumeric VALUES(1,571,'料栈51拉针X','StationX_51',4,0,405,2,2,'tape pull X of stack 51',4);  -- @2056
INSERT INTO paraminfonumeric VALUES(1,572,'料栈51拉针Y','StationY_51',4,0,463,2,2,'tape pull Y of stack 51',4);  -- @2060
INSERT INTO paraminfonumeric VALUES(1,573,'料栈51偏移X','StationDevX_51',4,-20,20,2,2,'pick offset X of stack 51',4);  -- @2064
INSERT INTO paraminfonumeric VALUES(1,574,'料栈51偏移Y','StationDevY_51',4,-20,20,2,2,'pick offset Y of stack 51',4);  -- @2068
INSERT INTO paraminfonumeric VALUES(1,575,'料栈52拉带速度','StationType_52',2,0,100,0,3,'tape pull speed of stack 52',2);  -- @2072
INSERT INTO paraminfonumeric VALUES(1,576,'料栈52步距','StationStep_52',2,0,600,2,2,'feed pitch / tray start of stack 52',2);  -- @2074
INSERT INTO paraminfonumeric VALUES(1,577,'料栈52拉针X','StationX_52',4,0,405,2,2,'tape pull X of stack 52',4);  -- @2076
INSERT INTO paraminfonumeric VALUES(1,578,'料栈52拉针Y','StationY_52',4,0,463,2,2,'tape pull Y of stack 52',4);  -- @2080
INSERT INTO paraminfonumeric VALUES(1,579,'料栈52偏移X','StationDevX_52',4,-20,20,2,2,'pick offset X of stack 52',4);  -- @2084
INSERT INTO paraminfonumeric VALUES(1,580,'料栈52偏移Y','StationDevY_52',4,-20,20,2,2,'pick offset Y of stack 52',4);  -- @2088
INSERT INTO paraminfonumeric VALUES(1,581,'料栈53拉带速度','StationType_53',2,0,100,0,3,'tape pull speed of stack 53',2);  -- @2092
INSERT INTO paraminfonumeric VALUES(1,582,'料栈53步距','StationStep_53',2,0,600,2,2,'feed pitch / tray start of stack 53',2);  -- @2094
INSERT INTO paraminfonumeric VALUES(1,583,'料栈53拉针X','StationX_53',4,0,405,2,2,'tape pull X of stack 53',4);  -- @2096
INSERT INTO paraminfonumeric VALUES(1,584,'料栈53拉针Y','StationY_53',4,0,463,2,2,'tape pull Y of stack 53',4);  -- @2100
INSERT INTO paraminfonumeric VALUES(1,585,'料栈53偏移X','StationDevX_53',4,-20,20,2,2,'pick offset X of stack 53',4);  -- @2104
INSERT INTO paraminfonumeric VALUES(1,586,'料栈53偏移Y','StationDevY_53',4,-20,20,2,2,'pick offset Y of stack 53',4);  -- @2108
INSERT INTO paraminfonumeric VALUES(1,587,'料栈54拉带速度','StationType_54',2,0,100,0,3,'tape pull speed of stack 54',2);  -- @2112
INSERT INTO paraminfonumeric VALUES(1,588,'料栈54步距','StationStep_54',2,0,600,2,2,'feed pitch / tray start of stack 54',2);  -- @2114
INSERT INTO paraminfonumeric VALUES(1,589,'料栈54拉针X','StationX_54',4,0,405,2,2,'tape pull X of stack 54',4);  -- @2116
INSERT INTO paraminfonumeric VALUES(1,590,'料栈54拉针Y','StationY_54',4,0,463,2,2,'tape pull Y of stack 54',4);  -- @2120
INSERT INTO paraminfonumeric VALUES(1,591,'料栈54偏移X','StationDevX_54',4,-20,20,2,2,'pick offset X of stack 54',4);  -- @2124
INSERT INTO paraminfonumeric VALUES(1,592,'料栈54偏移Y','StationDevY_54',4,-20,20,2,2,'pick offset Y of stack 54',4);  -- @2128
INSERT INTO paraminfonumeric VALUES(1,593,'料栈55拉带速度','StationType_55',2,0,100,0,3,'tape pull speed of stack 55',2);  -- @2132
INSERT INTO paraminfonumeric VALUES(1,594,'料栈55步距','StationStep_55',2,0,600,2,2,'feed pitch / tray start of stack 55',2);  -- @2134
INSERT INTO paraminfonumeric VALUES(1,595,'料栈55拉针X','StationX_55',4,0,405,2,2,'tape pull X of stack 55',4);  -- @2136
INSERT INTO paraminfonumeric VALUES(1,596,'料栈55拉针Y','StationY_55',4,0,463,2,2,'tape pull Y of stack 55',4);  -- @2140
INSERT INTO paraminfonumeric VALUES(1,597,'料栈55偏移X','StationDevX_55',4,-20,20,2,2,'pick offset X of stack 55',4);  -- @2144
INSERT INTO paraminfonumeric VALUES(1,598,'料栈55偏移Y','StationDevY_55',4,-20,20,2,2,'pick offset Y of stack 55',4);  -- @2148
INSERT INTO paraminfonumeric VALUES(1,599,'料栈56拉带速度','StationType_56',2,0,100,0,3,'tape pull speed of stack 56',2);  -- @2152
INSERT INTO paraminfonumeric VALUES(1,600,'料栈56步距','StationStep_56',2,0,600,2,2,'feed pitch / tray start of stack 56',2);  -- @2154
INSERT INTO paraminfonumeric VALUES(1,601,'料栈56拉针X','StationX_56',4,0,405,2,2,'tape pull X of stack 56',4);  -- @2156
INSERT INTO paraminfonumeric VALUES(1,602,'料栈56拉针Y','StationY_56',4,0,463,2,2,'tape pull Y of stack 56',4);  -- @2160
INSERT INTO paraminfonumeric VALUES(1,603,'料栈56偏移X','StationDevX_56',4,-20,20,2,2,'pick offset X of stack 56',4);  -- @2164
INSERT INTO paraminfonumeric VALUES(1,604,'料栈56偏移Y','StationDevY_56',4,-20,20,2,2,'pick offset Y of stack 56',4);  -- @2168
INSERT INTO paraminfonumeric VALUES(1,605,'料栈57拉带速度','StationType_57',2,0,100,0,3,'tape pull speed of stack 57',2);  -- @2172
INSERT INTO paraminfonumeric VALUES(1,606,'料栈57步距','StationStep_57',2,0,600,2,2,'feed pitch / tray start of stack 57',2);  -- @2174
INSERT INTO paraminfonumeric VALUES(1,607,'料栈57拉针X','StationX_57',4,0,405,2,2,'tape pull X of stack 57',4);  -- @2176
INSERT INTO paraminfonumeric VALUES(1,608,'料栈57拉针Y','StationY_57',4,0,463,2,2,'tape pull Y of stack 57',4);  -- @2180
INSERT INTO paraminfonumeric VALUES(1,609,'料栈57偏移X','StationDevX_57',4,-20,20,2,2,'pick offset X of stack 57',4);  -- @2184
INSERT INTO paraminfonumeric VALUES(1,610,'料栈57偏移Y','StationDevY_57',4,-20,20,2,2,'pick offset Y of stack 57',4);  -- @2188
INSERT INTO paraminfonumeric VALUES(1,611,'料栈58拉带速度','StationType_58',2,0,100,0,3,'tape pull speed of stack 58',2);  -- @2192
INSERT INTO paraminfonumeric VALUES(1,612,'料栈58步距','StationStep_58',2,0,600,2,2,'feed pitch / tray start of stack 58',2);  -- @2194
INSERT INTO paraminfonumeric VALUES(1,613,'料栈58拉针X','StationX_58',4,0,405,2,2,'tape pull X of stack 58',4);  -- @2196
INSERT INTO paraminfonumeric VALUES(1,614,'料栈58拉针Y','StationY_58',4,0,463,2,2,'tape pull Y of stack 58',4);  -- @2200
INSERT INTO paraminfonumeric VALUES(1,615,'料栈58偏移X','StationDevX_58',4,-20,20,2,2,'pick offset X of stack 58',4);  -- @2204
INSERT INTO paraminfonumeric VALUES(1,616,'料栈58偏移Y','StationDevY_58',4,-20,20,2,2,'pick offset Y of stack 58',4);  -- @2208
INSERT INTO paraminfonumeric VALUES(1,617,'料栈59拉带速度','StationType_59',2,0,100,0,3,'tape pull speed of stack 59',2);  -- @2212
INSERT INTO paraminfonumeric VALUES(1,618,'料栈59步距','StationStep_59',2,0,600,2,2,'feed pitch / tray start of stack 59',2);  -- @2214
INSERT INTO paraminfonumeric VALUES(1,619,'料栈59拉针X','StationX_59',4,0,405,2,2,'tape pull X of stack 59',4);  -- @2216
INSERT INTO paraminfonumeric VALUES(1,620,'料栈59拉针Y','StationY_59',4,0,463,2,2,'tape pull Y of stack 59',4);  -- @2220
INSERT INTO paraminfonumeric VALUES(1,621,'料栈59偏移X','StationDevX_59',4,-20,20,2,2,'pick offset X of stack 59',4);  -- @2224
INSERT INTO paraminfonumeric VALUES(1,622,'料栈59偏移Y','StationDevY_59',4,-20,20,2,2,'pick offset Y of stack 59',4);  -- @2228
INSERT INTO paraminfonumeric VALUES(1,623,'料栈60拉带速度','StationType_60',2,0,100,0,3,'tape pull speed of stack 60',2);  -- @2232
INSERT INTO paraminfonumeric VALUES(1,624,'料栈60步距','StationStep_60',2,0,600,2,2,'feed pitch / tray start of stack 60',2);  -- @2234
INSERT INTO paraminfonumeric VALUES(1,625,'料栈60拉针X','StationX_60',4,0,405,2,2,'tape pull X of stack 60',4);  -- @2236
INSERT INTO paraminfonumeric VALUES(1,626,'料栈60拉针Y','StationY_60',4,0,463,2,2,'tape pull Y of stack 60',4);  -- @2240
INSERT INTO paraminfonumeric VALUES(1,627,'料栈60偏移X','StationDevX_60',4,-20,20,2,2,'pick offset X of stack 60',4);  -- @2244
INSERT INTO paraminfonumeric VALUES(1,628,'料栈60偏移Y','StationDevY_60',4,-20,20,2,2,'pick offset Y of stack 60',4);  -- @2248
INSERT INTO paraminfonumeric VALUES(1,629,'料栈61拉带速度','StationType_61',2,0,100,0,3,'tape pull speed of stack 61',2);  -- @2252
INSERT INTO paraminfonumeric VALUES(1,630,'料栈61步距','StationStep_61',2,0,600,2,2,'feed pitch / tray start of stack 61',2);  -- @2254
INSERT INTO paraminfonumeric VALUES(1,631,'料栈61拉针X','StationX_61',4,0,405,2,2,'tape pull X of stack 61',4);  -- @2256
INSERT INTO paraminfonumeric VALUES(1,632,'料栈61拉针Y','StationY_61',4,0,463,2,2,'tape pull Y of stack 61',4);  -- @2260
INSERT INTO paraminfonumeric VALUES(1,633,'料栈61偏移X','StationDevX_61',4,-20,20,2,2,'pick offset X of stack 61',4);  -- @2264
INSERT INTO paraminfonumeric VALUES(1,634,'料栈61偏移Y','StationDevY_61',4,-20,20,2,2,'pick offset Y of stack 61',4);  -- @2268
INSERT INTO paraminfonumeric VALUES(1,635,'料栈62拉带速度','StationType_62',2,0,100,0,3,'tape pull speed of stack 62',2);  -- @2272
INSERT INTO paraminfonumeric VALUES(1,636,'料栈62步距','StationStep_62',2,0,600,2,2,'feed pitch / tray start of stack 62',2);  -- @2274
INSERT INTO paraminfonumeric VALUES(1,637,'料栈62拉针X','StationX_62',4,0,405,2,2,'tape pull X of stack 62',4);  -- @2276
INSERT INTO paraminfonumeric VALUES(1,638,'料栈62拉针Y','StationY_62',4,0,463,2,2,'tape pull Y of stack 62',4);  -- @2280
INSERT INTO paraminfonumeric VALUES(1,639,'料栈62偏移X','StationDevX_62',4,-20,20,2,2,'pick offset X of stack 62',4);  -- @2284
INSERT INTO paraminfonumeric VALUES(1,640,'料栈62偏移Y','StationDevY_62',4,-20,20,2,2,'pick offset Y of stack 62',4);  -- @2288
INSERT INTO paraminfonumeric VALUES(1,641,'料栈63拉带速度','StationType_63',2,0,100,0,3,'tape pull speed of stack 63',2);  -- @2292
INSERT INTO paraminfonumeric VALUES(1,642,'料栈63步距','StationStep_63',2,0,600,2,2,'feed pitch / tray start of stack 63',2);  -- @2294
INSERT INTO paraminfonumeric VALUES(1,643,'料栈63拉针X','StationX_63',4,0,405,2,2,'tape pull X of stack 63',4);  -- @2296
INSERT INTO paraminfonumeric VALUES(1,644,'料栈63拉针Y','StationY_63',4,0,463,2,2,'tape pull Y of stack 63',4);  -- @2300
INSERT INTO paraminfonumeric VALUES(1,645,'料栈63偏移X','StationDevX_63',4,-20,20,2,2,'pick offset X of stack 63',4);  -- @2304
INSERT INTO paraminfonumeric VALUES(1,646,'料栈63偏移Y','StationDevY_63',4,-20,20,2,2,'pick offset Y of stack 63',4);  -- @2308
INSERT INTO paraminfonumeric VALUES(1,647,'料栈64拉带速度','StationType_64',2,0,100,0,3,'tape pull speed of stack 64',2);  -- @2312
INSERT INTO paraminfonumeric VALUES(1,648,'料栈64步距','StationStep_64',2,0,600,2,2,'feed pitch / tray start of stack 64',2);  -- @2314
INSERT INTO paraminfonumeric VALUES(1,649,'料栈64拉针X','StationX_64',4,0,405,2,2,'tape pull X of stack 64',4);  -- @2316
INSERT INTO paraminfonumeric VALUES(1,650,'料栈64拉针Y','StationY_64',4,0,463,2,2,'tape pull Y of stack 64',4);  -- @2320
INSERT INTO paraminfonumeric VALUES(1,651,'料栈64偏移X','StationDevX_64',4,-20,20,2,2,'pick offset X of stack 64',4);  -- @2324
INSERT INTO paraminfonumeric VALUES(1,652,'料栈64偏移Y','StationDevY_64',4,-20,20,2,2,'pick offset Y of stack 64',4);  -- @2328
INSERT INTO paraminfonumeric VALUES(1,653,'料栈65拉带速度','StationType_65',2,0,100,0,3,'tape pull speed of stack 65',2);  -- @2332
INSERT INTO paraminfonumeric VALUES(1,654,'料栈65步距','StationStep_65',2,0,600,2,2,'feed pitch / tray start of stack 65',2);  -- @2334
INSERT INTO paraminfonumeric VALUES(1,655,'料栈65拉针X','StationX_65',4,0,405,2,2,'tape pull X of stack 65',4);  -- @2336
INSERT INTO paraminfonumeric VALUES(1,656,'料栈65拉针Y','StationY_65',4,0,463,2,2,'tape pull Y of stack 65',4);  -- @2340
INSERT INTO paraminfonumeric VALUES(1,657,'料栈65偏移X','StationDevX_65',4,-20,20,2,2,'pick offset X of stack 65',4);  -- @2344
INSERT INTO paraminfonumeric VALUES(1,658,'料栈65偏移Y','StationDevY_65',4,-20,20,2,2,'pick offset Y of stack 65',4);  -- @2348
INSERT INTO paraminfonumeric VALUES(1,659,'料栈66拉带速度','StationType_66',2,0,100,0,3,'tape pull speed of stack 66',2);  -- @2352
INSERT INTO paraminfonumeric VALUES(1,660,'料栈66步距','StationStep_66',2,0,600,2,2,'feed pitch / tray start of stack 66',2);  -- @2354
INSERT INTO paraminfonumeric VALUES(1,661,'料栈66拉针X','StationX_66',4,0,405,2,2,'tape pull X of stack 66',4);  -- @2356
INSERT INTO paraminfonumeric VALUES(1,662,'料栈66拉针Y','StationY_66',4,0,463,2,2,'tape pull Y of stack 66',4);  -- @2360
INSERT INTO paraminfonumeric VALUES(1,663,'料栈66偏移X','StationDevX_66',4,-20,20,2,2,'pick offset X of stack 66',4);  -- @2364
INSERT INTO paraminfonumeric VALUES(1,664,'料栈66偏移Y','StationDevY_66',4,-20,20,2,2,'pick offset Y of stack 66',4);  -- @2368
INSERT INTO paraminfonumeric VALUES(1,665,'料栈67拉带速度','StationType_67',2,0,100,0,3,'tape pull speed of stack 67',2);  -- @2372
INSERT INTO paraminfonumeric VALUES(1,666,'料栈67步距','StationStep_67',2,0,600,2,2,'feed pitch / tray start of stack 67',2);  -- @2374
INSERT INTO paraminfonumeric VALUES(1,667,'料栈67拉针X','StationX_67',4,0,405,2,2,'tape pull X of stack 67',4);  -- @2376
INSERT INTO paraminfonumeric VALUES(1,668,'料栈67拉针Y','StationY_67',4,0,463,2,2,'tape pull Y of stack 67',4);  -- @2380
INSERT INTO paraminfonumeric VALUES(1,669,'料栈67偏移X','StationDevX_67',4,-20,20,2,2,'pick offset X of stack 67',4);  -- @2384
INSERT INTO paraminfonumeric VALUES(1,670,'料栈67偏移Y','StationDevY_67',4,-20,20,2,2,'pick offset Y of stack 67',4);  -- @2388
INSERT INTO paraminfonumeric VALUES(1,671,'料栈68拉带速度','StationType_68',2,0,100,0,3,'tape pull speed of stack 68',2);  -- @2392
INSERT INTO paraminfonumeric VALUES(1,672,'料栈68步距','StationStep_68',2,0,600,2,2,'feed pitch / tray start of stack 68',2);  -- @2394
INSERT INTO paraminfonumeric VALUES(1,673,'料栈68拉针X','StationX_68',4,0,405,2,2,'tape pull X of stack 68',4);  -- @2396
INSERT INTO paraminfonumeric VALUES(1,674,'料栈68拉针Y','StationY_68',4,0,463,2,2,'tape pull Y of stack 68',4);  -- @2400
INSERT INTO paraminfonumeric VALUES(1,675,'料栈68偏移X','StationDevX_68',4,-20,20,2,2,'pick offset X of stack 68',4);  -- @2404
INSERT INTO paraminfonumeric VALUES(1,676,'料栈68偏移Y','StationDevY_68',4,-20,20,2,2,'pick offset Y of stack 68',4);  -- @2408
INSERT INTO paraminfonumeric VALUES(1,677,'料栈69拉带速度','StationType_69',2,0,100,0,3,'tape pull speed of stack 69',2);  -- @2412
INSERT INTO paraminfonumeric VALUES(1,678,'料栈69步距','StationStep_69',2,0,600,2,2,'feed pitch / tray start of stack 69',2);  -- @2414
INSERT INTO paraminfonumeric VALUES(1,679,'料栈69拉针X','StationX_69',4,0,405,2,2,'tape pull X of stack 69',4);  -- @2416
INSERT INTO paraminfonumeric VALUES(1,680,'料栈69拉针Y','StationY_69',4,0,463,2,2,'tape pull Y of stack 69',4);  -- @2420
INSERT INTO paraminfonumeric VALUES(1,681,'料栈69偏移X','StationDevX_69',4,-20,20,2,2,'pick offset X of stack 69',4);  -- @2424
INSERT INTO paraminfonumeric VALUES(1,682,'料栈69偏移Y','StationDevY_69',4,-20,20,2,2,'pick offset Y of stack 69',4);  -- @2428
INSERT INTO paraminfonumeric VALUES(1,683,'料栈70拉带速度','StationType_70',2,0,100,0,3,'tape pull speed of stack 70',2);  -- @2432
INSERT INTO paraminfonumeric VALUES(1,684,'料栈70步距','StationStep_70',2,0,600,2,2,'feed pitch / tray start of stack 70',2);  -- @2434
INSERT INTO paraminfonumeric VALUES(1,685,'料栈70拉针X','StationX_70',4,0,405,2,2,'tape pull X of stack 70',4);  -- @2436
INSERT INTO paraminfonumeric VALUES(1,686,'料栈70拉针Y','StationY_70',4,0,463,2,2,'tape pull Y of stack 70',4);  -- @2440
INSERT INTO paraminfonumeric VALUES(1,687,'料栈70偏移X','StationDevX_70',4,-20,20,2,2,'pick offset X of stack 70',4);  -- @2444
INSERT INTO paraminfonumeric VALUES(1,688,'料栈70偏移Y','StationDevY_70',4,-20,20,2,2,'pick offset Y of stack 70',4);  -- @2448
INSERT INTO paraminfonumeric VALUES(1,689,'料栈71拉带速度','StationType_71',2,0,100,0,3,'tape pull speed of stack 71',2);  -- @2452
INSERT INTO paraminfonumeric VALUES(1,690,'料栈71步距','StationStep_71',2,0,600,2,2,'feed pitch / tray start of stack 71',2);  -- @2454
INSERT INTO paraminfonumeric VALUES(1,691,'料栈71拉针X','StationX_71',4,0,405,2,2,'tape pull X of stack 71',4);  -- @2456
INSERT INTO paraminfonumeric VALUES(1,692,'料栈71拉针Y','StationY_71',4,0,463,2,2,'tape pull Y of stack 71',4);  -- @2460
INSERT INTO paraminfonumeric VALUES(1,693,'料栈71偏移X','StationDevX_71',4,-20,20,2,2,'pick offset X of stack 71',4);  -- @2464
INSERT INTO paraminfonumeric VALUES(1,694,'料栈71偏移Y','StationDevY_71',4,-20,20,2,2,'pick offset Y of stack 71',4);  -- @2468
INSERT INTO paraminfonumeric VALUES(1,695,'料栈72拉带速度','StationType_72',2,0,100,0,3,'tape pull speed of stack 72',2);  -- @2472
INSERT INTO paraminfonumeric VALUES(1,696,'料栈72步距','StationStep_72',2,0,600,2,2,'feed pitch / tray start of stack 72',2);  -- @2474
INSERT INTO paraminfonumeric VALUES(1,697,'料栈72拉针X','StationX_72',4,0,405,2,2,'tape pull X of stack 72',4);  -- @2476
INSERT INTO paraminfonumeric VALUES(1,698,'料栈72拉针Y','StationY_72',4,0,463,2,2,'tape pull Y of stack 72',4);  -- @2480
INSERT INTO paraminfonumeric VALUES(1,699,'料栈72偏移X','StationDevX_72',4,-20,20,2,2,'pick offset X of stack 72',4);  -- @2484
INSERT INTO paraminfonumeric VALUES(1,700,'料栈72偏移Y','StationDevY_72',4,-20,20,2,2,'pick offset Y of stack 72',4);  -- @2488
INSERT INTO paraminfonumeric VALUES(1,701,'料栈73拉带速度','StationType_73',2,0,100,0,3,'tape pull speed of stack 73',2);  -- @2492
INSERT INTO paraminfonumeric VALUES(1,702,'料栈73步距','StationStep_73',2,0,600,2,2,'feed pitch / tray start of stack 73',2);  -- @2494
INSERT INTO paraminfonumeric VALUES(1,703,'料栈73拉针X','StationX_73',4,0,405,2,2,'tape pull X of stack 73',4);  -- @2496
INSERT INTO paraminfonumeric VALUES(1,704,'料栈73拉针Y','StationY_73',4,0,463,2,2,'tape pull Y of stack 73',4);  -- @2500
INSERT INTO paraminfonumeric VALUES(1,705,'料栈73偏移X','StationDevX_73',4,-20,20,2,2,'pick offset X of stack 73',4);  -- @2504
INSERT INTO paraminfonumeric VALUES(1,706,'料栈73偏移Y','StationDevY_73',4,-20,20,2,2,'pick offset Y of stack 73',4);  -- @2508
INSERT INTO paraminfonumeric VALUES(1,707,'料栈74拉带速度','StationType_74',2,0,100,0,3,'tape pull speed of stack 74',2);  -- @2512
INSERT INTO paraminfonumeric VALUES(1,708,'料栈74步距','StationStep_74',2,0,600,2,2,'feed pitch / tray start of stack 74',2);  -- @2514
INSERT INTO paraminfonumeric VALUES(1,709,'料栈74拉针X','StationX_74',4,0,405,2,2,'tape pull X of stack 74',4);  -- @2516
INSERT INTO paraminfonumeric VALUES(1,710,'料栈74拉针Y','StationY_74',4,0,463,2,2,'tape pull Y of stack 74',4);  -- @2520
INSERT INTO paraminfonumeric VALUES(1,711,'料栈74偏移X','StationDevX_74',4,-20,20,2,2,'pick offset X of stack 74',4);  -- @2524
INSERT INTO paraminfonumeric VALUES(1,712,'料栈74偏移Y','StationDevY_74',4,-20,20,2,2,'pick offset Y of stack 74',4);  -- @2528
INSERT INTO paraminfonumeric VALUES(1,713,'料栈75拉带速度','StationType_75',2,0,100,0,3,'tape pull speed of stack 75',2);  -- @2532
INSERT INTO paraminfonumeric VALUES(1,714,'料栈75步距','StationStep_75',2,0,600,2,2,'feed pitch / tray start of stack 75',2);  -- @2534
INSERT INTO paraminfonumeric VALUES(1,715,'料栈75拉针X','StationX_75',4,0,405,2,2,'tape pull X of stack 75',4);  -- @2536
INSERT INTO paraminfonumeric VALUES(1,716,'料栈75拉针Y','StationY_75',4,0,463,2,2,'tape pull Y of stack 75',4);  -- @2540
INSERT INTO paraminfonumeric VALUES(1,717,'料栈75偏移X','StationDevX_75',4,-20,20,2,2,'pick offset X of stack 75',4);  -- @2544
INSERT INTO paraminfonumeric VALUES(1,718,'料栈75偏移Y','StationDevY_75',4,-20,20,2,2,'pick offset Y of stack 75',4);  -- @2548
INSERT INTO paraminfonumeric VALUES(1,719,'料栈76拉带速度','StationType_76',2,0,100,0,3,'tape pull speed of stack 76',2);  -- @2552
INSERT INTO paraminfonumeric VALUES(1,720,'料栈76步距','StationStep_76',2,0,600,2,2,'feed pitch / tray start of stack 76',2);  -- @2554
INSERT INTO paraminfonumeric VALUES(1,721,'料栈76拉针X','StationX_76',4,0,405,2,2,'tape pull X of stack 76',4);  -- @2556
INSERT INTO paraminfonumeric VALUES(1,722,'料栈76拉针Y','StationY_76',4,0,463,2,2,'tape pull Y of stack 76',4);  -- @2560
INSERT INTO paraminfonumeric VALUES(1,723,'料栈76偏移X','StationDevX_76',4,-20,20,2,2,'pick offset X of stack 76',4);  -- @2564
INSERT INTO paraminfonumeric VALUES(1,724,'料栈76偏移Y','StationDevY_76',4,-20,20,2,2,'pick offset Y of stack 76',4);  -- @2568
INSERT INTO paraminfonumeric VALUES(1,725,'料栈77拉带速度','StationType_77',2,0,100,0,3,'tape pull speed of stack 77',2);  -- @2572
INSERT INTO paraminfonumeric VALUES(1,726,'料栈77步距','StationStep_77',2,0,600,2,2,'feed pitch / tray start of stack 77',2);  -- @2574
INSERT INTO paraminfonumeric VALUES(1,727,'料栈77拉针X','StationX_77',4,0,405,2,2,'tape pull X of stack 77',4);  -- @2576
INSERT INTO paraminfonumeric VALUES(1,728,'料栈77拉针Y','StationY_77',4,0,463,2,2,'tape pull Y of stack 77',4);  -- @2580
INSERT INTO paraminfonumeric VALUES(1,729,'料栈77偏移X','StationDevX_77',4,-20,20,2,2,'pick offset X of stack 77',4);  -- @2584
INSERT INTO paraminfonumeric VALUES(1,730,'料栈77偏移Y','StationDevY_77',4,-20,20,2,2,'pick offset Y of stack 77',4);  -- @2588
INSERT INTO paraminfonumeric VALUES(1,731,'料栈78拉带速度','StationType_78',2,0,100,0,3,'tape pull speed of stack 78',2);  -- @2592
INSERT INTO paraminfonumeric VALUES(1,732,'料栈78步距','StationStep_78',2,0,600,2,2,'feed pitch / tray start of stack 78',2);  -- @2594
INSERT INTO paraminfonumeric VALUES(1,733,'料栈78拉针X','StationX_78',4,0,405,2,2,'tape pull X of stack 78',4);  -- @2596
INSERT INTO paraminfonumeric VALUES(1,734,'料栈78拉针Y','StationY_78',4,0,463,2,2,'tape pull Y of stack 78',4);  -- @2600
INSERT INTO paraminfonumeric VALUES(1,735,'料栈78偏移X','StationDevX_78',4,-20,20,2,2,'pick offset X of stack 78',4);  -- @2604
INSERT INTO paraminfonumeric VALUES(1,736,'料栈78偏移Y','StationDevY_78',4,-20,20,2,2,'pick offset Y of stack 78',4);  -- @2608
INSERT INTO paraminfonumeric VALUES(1,737,'料栈79拉带速度','StationType_79',2,0,100,0,3,'tape pull speed of stack 79',2);  -- @2612
INSERT INTO paraminfonumeric VALUES(1,738,'料栈79步距','StationStep_79',2,0,600,2,2,'feed pitch / tray start of stack 79',2);  -- @2614
INSERT INTO paraminfonumeric VALUES(1,739,'料栈79拉针X','StationX_79',4,0,405,2,2,'tape pull X of stack 79',4);  -- @2616
INSERT INTO paraminfonumeric VALUES(1,740,'料栈79拉针Y','StationY_79',4,0,463,2,2,'tape pull Y of stack 79',4);  -- @2620
INSERT INTO paraminfonumeric VALUES(1,741,'料栈79偏移X','StationDevX_79',4,-20,20,2,2,'pick offset X of stack 79',4);  -- @2624
INSERT INTO paraminfonumeric VALUES(1,742,'料栈79偏移Y','StationDevY_79',4,-20,20,2,2,'pick offset Y of stack 79',4);  -- @2628
INSERT INTO paraminfonumeric VALUES(1,743,'料栈80拉带速度','StationType_80',2,0,100,0,3,'tape pull speed of stack 80',2);  -- @2632
INSERT INTO paraminfonumeric VALUES(1,744,'料栈80步距','StationStep_80',2,0,600,2,2,'feed pitch / tray start of stack 80',2);  -- @2634
INSERT INTO paraminfonumeric VALUES(1,745,'料栈80拉针X','StationX_80',4,0,405,2,2,'tape pull X of stack 80',4);  -- @2636
INSERT INTO paraminfonumeric VALUES(1,746,'料栈80拉针Y','StationY_80',4,0,463,2,2,'tape pull Y of stack 80',4);  -- @2640
INSERT INTO paraminfonumeric VALUES(1,747,'料栈80偏移X','StationDevX_80',4,-20,20,2,2,'pick offset X of stack 80',4);  -- @2644
INSERT INTO paraminfonumeric VALUES(1,748,'料栈80偏移Y','StationDevY_80',4,-20,20,2,2,'pick offset Y of stack 80',4);  -- @2648
INSERT INTO paraminfonumeric VALUES(1,749,'料栈81拉带速度','StationType_81',2,0,100,0,3,'tape pull speed of stack 81',2);  -- @2652
INSERT INTO paraminfonumeric VALUES(1,750,'料栈81步距','StationStep_81',2,0,600,2,2,'feed pitch / tray start of stack 81',2);  -- @2654
INSERT INTO paraminfonumeric VALUES(1,751,'料栈81拉针X','StationX_81',4,0,405,2,2,'tape pull X of stack 81',4);  -- @2656
INSERT INTO paraminfonumeric VALUES(1,752,'料栈81拉针Y','StationY_81',4,0,463,2,2,'tape pull Y of stack 81',4);  -- @2660
INSERT INTO paraminfonumeric VALUES(1,753,'料栈81偏移X','StationDevX_81',4,-20,20,2,2,'pick offset X of stack 81',4);  -- @2664
INSERT INTO paraminfonumeric VALUES(1,754,'料栈81偏移Y','StationDevY_81',4,-20,20,2,2,'pick offset Y of stack 81',4);  -- @2668
INSERT INTO paraminfonumeric VALUES(1,755,'料栈82拉带速度','StationType_82',2,0,100,0,3,'tape pull speed of stack 82',2);  -- @2672
INSERT INTO paraminfonumeric VALUES(1,756,'料栈82步距','StationStep_82',2,0,600,2,2,'feed pitch / tray start of stack 82',2);  -- @2674
INSERT INTO paraminfonumeric VALUES(1,757,'料栈82拉针X','StationX_82',4,0,405,2,2,'tape pull X of stack 82',4);  -- @2676
INSERT INTO paraminfonumeric VALUES(1,758,'料栈82拉针Y','StationY_82',4,0,463,2,2,'tape pull Y of stack 82',4);  -- @2680
INSERT INTO paraminfonumeric VALUES(1,759,'料栈82偏移X','StationDevX_82',4,-20,20,2,2,'pick offset X of stack 82',4);  -- @2684
INSERT INTO paraminfonumeric VALUES(1,760,'料栈82偏移Y','StationDevY_82',4,-20,20,2,2,'pick offset Y of stack 82',4);  -- @2688
INSERT INTO paraminfonumeric VALUES(1,761,'料栈83拉带速度','StationType_83',2,0,100,0,3,'tape pull speed of stack 83',2);  -- @2692
INSERT INTO paraminfonumeric VALUES(1,762,'料栈83步距','StationStep_83',2,0,600,2,2,'feed pitch / tray start of stack 83',2);  -- @2694
INSERT INTO paraminfonumeric VALUES(1,763,'料栈83拉针X','StationX_83',4,0,405,2,2,'tape pull X of stack 83',4);  -- @2696
INSERT INTO paraminfonumeric VALUES(1,764,'料栈83拉针Y','StationY_83',4,0,463,2,2,'tape pull Y of stack 83',4);  -- @2700
INSERT INTO paraminfonumeric VALUES(1,765,'料栈83偏移X','StationDevX_83',4,-20,20,2,2,'pick offset X of stack 83',4);  -- @2704
INSERT INTO paraminfonumeric VALUES(1,766,'料栈83偏移Y','StationDevY_83',4,-20,20,2,2,'pick offset Y of stack 83',4);  -- @2708
INSERT INTO paraminfonumeric VALUES(1,767,'料栈84拉带速度','StationType_84',2,0,100,0,3,'tape pull speed of stack 84',2);  -- @2712
INSERT INTO paraminfonumeric VALUES(1,768,'料栈84步距','StationStep_84',2,0,600,2,2,'feed pitch / tray start of stack 84',2);  -- @2714
INSERT INTO paraminfonumeric VALUES(1,769,'料栈84拉针X','StationX_84',4,0,405,2,2,'tape pull X of stack 84',4);  -- @2716
INSERT INTO paraminfonumeric VALUES(1,770,'料栈84拉针Y','StationY_84',4,0,463,2,2,'tape pull Y of stack 84',4);  -- @2720
INSERT INTO paraminfonumeric VALUES(1,771,'料栈84偏移X','StationDevX_84',4,-20,20,2,2,'pick offset X of stack 84',4);  -- @2724
INSERT INTO paraminfonumeric VALUES(1,772,'料栈84偏移Y','StationDevY_84',4,-20,20,2,2,'pick offset Y of stack 84',4);  -- @2728
INSERT INTO paraminfonumeric VALUES(1,773,'料栈85拉带速度','StationType_85',2,0,100,0,3,'tape pull speed of stack 85',2);  -- @2732
INSERT INTO paraminfonumeric VALUES(1,774,'料栈85步距','StationStep_85',2,0,600,2,2,'feed pitch / tray start of stack 85',2);  -- @2734
INSERT INTO paraminfonumeric VALUES(1,775,'料栈85拉针X','StationX_85',4,0,405,2,2,'tape pull X of stack 85',4);  -- @2736
INSERT INTO paraminfonumeric VALUES(1,776,'料栈85拉针Y','StationY_85',4,0,463,2,2,'tape pull Y of stack 85',4);  -- @2740
INSERT INTO paraminfonumeric VALUES(1,777,'料栈85偏移X','StationDevX_85',4,-20,20,2,2,'pick offset X of stack 85',4);  -- @2744
INSERT INTO paraminfonumeric VALUES(1,778,'料栈85偏移Y','StationDevY_85',4,-20,20,2,2,'pick offset Y of stack 85',4);  -- @2748
INSERT INTO paraminfonumeric VALUES(1,779,'料栈86拉带速度','StationType_86',2,0,100,0,3,'tape pull speed of stack 86',2);  -- @2752
INSERT INTO paraminfonumeric VALUES(1,780,'料栈86步距','StationStep_86',2,0,600,2,2,'feed pitch / tray start of stack 86',2);  -- @2754
INSERT INTO paraminfonumeric VALUES(1,781,'料栈86拉针X','StationX_86',4,0,405,2,2,'tape pull X of stack 86',4);  -- @2756
INSERT INTO paraminfonumeric VALUES(1,782,'料栈86拉针Y','StationY_86',4,0,463,2,2,'tape pull Y of stack 86',4);  -- @2760
INSERT INTO paraminfonumeric VALUES(1,783,'料栈86偏移X','StationDevX_86',4,-20,20,2,2,'pick offset X of stack 86',4);  -- @2764
INSERT INTO paraminfonumeric VALUES(1,784,'料栈86偏移Y','StationDevY_86',4,-20,20,2,2,'pick offset Y of stack 86',4);  -- @2768
INSERT INTO paraminfonumeric VALUES(1,785,'料栈87拉带速度','StationType_87',2,0,100,0,3,'tape pull speed of stack 87',2);  -- @2772
INSERT INTO paraminfonumeric VALUES(1,786,'料栈87步距','StationStep_87',2,0,600,2,2,'feed pitch / tray start of stack 87',2);  -- @2774
INSERT INTO paraminfonumeric VALUES(1,787,'料栈87拉针X','StationX_87',4,0,405,2,2,'tape pull X of stack 87',4);  -- @2776
INSERT INTO paraminfonumeric VALUES(1,788,'料栈87拉针Y','StationY_87',4,0,463,2,2,'tape pull Y of stack 87',4);  -- @2780
INSERT INTO paraminfonumeric VALUES(1,789,'料栈87偏移X','StationDevX_87',4,-20,20,2,2,'pick offset X of stack 87',4);  -- @2784
INSERT INTO paraminfonumeric VALUES(1,790,'料栈87偏移Y','StationDevY_87',4,-20,20,2,2,'pick offset Y of stack 87',4);  -- @2788
INSERT INTO paraminfonumeric VALUES(1,791,'料栈88拉带速度','StationType_88',2,0,100,0,3,'tape pull speed of stack 88',2);  -- @2792
INSERT INTO paraminfonumeric VALUES(1,792,'料栈88步距','StationStep_88',2,0,600,2,2,'feed pitch / tray start of stack 88',2);  -- @2794
INSERT INTO paraminfonumeric VALUES(1,793,'料栈88拉针X','StationX_88',4,0,405,2,2,'tape pull X of stack 88',4);  -- @2796
INSERT INTO paraminfonumeric VALUES(1,794,'料栈88拉针Y','StationY_88',4,0,463,2,2,'tape pull Y of stack 88',4);  -- @2800
INSERT INTO paraminfonumeric VALUES(1,795,'料栈88偏移X','StationDevX_88',4,-20,20,2,2,'pick offset X of stack 88',4);  -- @2804
INSERT INTO paraminfonumeric VALUES(1,796,'料栈88偏移Y','StationDevY_88',4,-20,20,2,2,'pick offset Y of stack 88',4);  -- @2808
INSERT INTO paraminfonumeric VALUES(1,797,'料栈89拉带速度','StationType_89',2,0,100,0,3,'tape pull speed of stack 89',2);  -- @2812
INSERT INTO paraminfonumeric VALUES(1,798,'料栈89步距','StationStep_89',2,0,600,2,2,'feed pitch / tray start of stack 89',2);  -- @2814
INSERT INTO paraminfonumeric VALUES(1,799,'料栈89拉针X','StationX_89',4,0,405,2,2,'tape pull X of stack 89',4);  -- @2816
INSERT INTO paraminfonumeric VALUES(1,800,'料栈89拉针Y','StationY_89',4,0,463,2,2,'tape pull Y of stack 89',4);  -- @2820
INSERT INTO paraminfonumeric VALUES(1,801,'料栈89偏移X','StationDevX_89',4,-20,20,2,2,'pick offset X of stack 89',4);  -- @2824
INSERT INTO paraminfonumeric VALUES(1,802,'料栈89偏移Y','StationDevY_89',4,-20,20,2,2,'pick offset Y of stack 89',4);  -- @2828
INSERT INTO paraminfonumeric VALUES(1,803,'料栈90拉带速度','StationType_90',2,0,100,0,3,'tape pull speed of stack 90',2);  -- @2832
INSERT INTO paraminfonumeric VALUES(1,804,'料栈90步距','StationStep_90',2,0,600,2,2,'feed pitch / tray start of stack 90',2);  -- @2834
INSERT INTO paraminfonumeric VALUES(1,805,'料栈90拉针X','StationX_90',4,0,405,2,2,'tape pull X of stack 90',4);  -- @2836
INSERT INTO paraminfonumeric VALUES(1,806,'料栈90拉针Y','StationY_90',4,0,463,2,2,'tape pull Y of stack 90',4);  -- @2840
INSERT INTO paraminfonumeric VALUES(1,807,'料栈90偏移X','StationDevX_90',4,-20,20,2,2,'pick offset X of stack 90',4);  -- @2844
INSERT INTO paraminfonumeric VALUES(1,808,'料栈90偏移Y','StationDevY_90',4,-20,20,2,2,'pick offset Y of stack 90',4);  -- @2848
INSERT INTO paraminfonumeric VALUES(1,809,'料栈91拉带速度','StationType_91',2,0,100,0,3,'tape pull speed of stack 91',2);  -- @2852
INSERT INTO paraminfonumeric VALUES(1,810,'料栈91步距','StationStep_91',2,0,600,2,2,'feed pitch / tray start of stack 91',2);  -- @2854
INSERT INTO paraminfonumeric VALUES(1,811,'料栈91拉针X','StationX_91',4,0,405,2,2,'tape pull X of stack 91',4);  -- @2856
INSERT INTO paraminfonumeric VALUES(1,812,'料栈91拉针Y','StationY_91',4,0,463,2,2,'tape pull Y of stack 91',4);  -- @2860
INSERT INTO paraminfonumeric VALUES(1,813,'料栈91偏移X','StationDevX_91',4,-20,20,2,2,'pick offset X of stack 91',4);  -- @2864
INSERT INTO paraminfonumeric VALUES(1,814,'料栈91偏移Y','StationDevY_91',4,-20,20,2,2,'pick offset Y of stack 91',4);  -- @2868
INSERT INTO paraminfonumeric VALUES(1,815,'料栈92拉带速度','StationType_92',2,0,100,0,3,'tape pull speed of stack 92',2);  -- @2872
INSERT INTO paraminfonumeric VALUES(1,816,'料栈92步距','StationStep_92',2,0,600,2,2,'feed pitch / tray start of stack 92',2);  -- @2874
INSERT INTO paraminfonumeric VALUES(1,817,'料栈92拉针X','StationX_92',4,0,405,2,2,'tape pull X of stack 92',4);  -- @2876
INSERT INTO paraminfonumeric VALUES(1,818,'料栈92拉针Y','StationY_92',4,0,463,2,2,'tape pull Y of stack 92',4);  -- @2880
INSERT INTO paraminfonumeric VALUES(1,819,'料栈92偏移X','StationDevX_92',4,-20,20,2,2,'pick offset X of stack 92',4);  -- @2884
INSERT INTO paraminfonumeric VALUES(1,820,'料栈92偏移Y','StationDevY_92',4,-20,20,2,2,'pick offset Y of stack 92',4);  -- @2888
INSERT INTO paraminfonumeric VALUES(1,821,'料栈93拉带速度','StationType_93',2,0,100,0,3,'tape pull speed of stack 93',2);  -- @2892
INSERT INTO paraminfonumeric VALUES(1,822,'料栈93步距','StationStep_93',2,0,600,2,2,'feed pitch / tray start of stack 93',2);  -- @2894
INSERT INTO paraminfonumeric VALUES(1,823,'料栈93拉针X','StationX_93',4,0,405,2,2,'tape pull X of stack 93',4);  -- @2896
INSERT INTO paraminfonumeric VALUES(1,824,'料栈93拉针Y','StationY_93',4,0,463,2,2,'tape pull Y of stack 93',4);  -- @2900
INSERT INTO paraminfonumeric VALUES(1,825,'料栈93偏移X','StationDevX_93',4,-20,20,2,2,'pick offset X of stack 93',4);  -- @2904
INSERT INTO paraminfonumeric VALUES(1,826,'料栈93偏移Y','StationDevY_93',4,-20,20,2,2,'pick offset Y of stack 93',4);  -- @2908
INSERT INTO paraminfonumeric VALUES(1,827,'料栈94拉带速度','StationType_94',2,0,100,0,3,'tape pull speed of stack 94',2);  -- @2912
INSERT INTO paraminfonumeric VALUES(1,828,'料栈94步距','StationStep_94',2,0,600,2,2,'feed pitch / tray start of stack 94',2);  -- @2914
INSERT INTO paraminfonumeric VALUES(1,829,'料栈94拉针X','StationX_94',4,0,405,2,2,'tape pull X of stack 94',4);  -- @2916
INSERT INTO paraminfonumeric VALUES(1,830,'料栈94拉针Y','StationY_94',4,0,463,2,2,'tape pull Y of stack 94',4);  -- @2920
INSERT INTO paraminfonumeric VALUES(1,831,'料栈94偏移X','StationDevX_94',4,-20,20,2,2,'pick offset X of stack 94',4);  -- @2924
INSERT INTO paraminfonumeric VALUES(1,832,'料栈94偏移Y','StationDevY_94',4,-20,20,2,2,'pick offset Y of stack 94',4);  -- @2928
INSERT INTO paraminfonumeric VALUES(1,833,'料栈95拉带速度','StationType_95',2,0,100,0,3,'tape pull speed of stack 95',2);  -- @2932
INSERT INTO paraminfonumeric VALUES(1,834,'料栈95步距','StationStep_95',2,0,600,2,2,'feed pitch / tray start of stack 95',2);  -- @2934
INSERT INTO paraminfonumeric VALUES(1,835,'料栈95拉针X','StationX_95',4,0,405,2,2,'tape pull X of stack 95',4);  -- @2936
INSERT INTO paraminfonumeric VALUES(1,836,'料栈95拉针Y','StationY_95',4,0,463,2,2,'tape pull Y of stack 95',4);  -- @2940
INSERT INTO paraminfonumeric VALUES(1,837,'料栈95偏移X','StationDevX_95',4,-20,20,2,2,'pick offset X of stack 95',4);  -- @2944
INSERT INTO paraminfonumeric VALUES(1,838,'料栈95偏移Y','StationDevY_95',4,-20,20,2,2,'pick offset Y of stack 95',4);  -- @2948
INSERT INTO paraminfonumeric VALUES(1,839,'料栈96拉带速度','StationType_96',2,0,100,0,3,'tape pull speed of stack 96',2);  -- @2952
INSERT INTO paraminfonumeric VALUES(1,840,'料栈96步距','StationStep_96',2,0,600,2,2,'feed pitch / tray start of stack 96',2);  -- @2954
INSERT INTO paraminfonumeric VALUES(1,841,'料栈96拉针X','StationX_96',4,0,405,2,2,'tape pull X of stack 96',4);  -- @2956
INSERT INTO paraminfonumeric VALUES(1,842,'料栈96拉针Y','StationY_96',4,0,463,2,2,'tape pull Y of stack 96',4);  -- @2960
INSERT INTO paraminfonumeric VALUES(1,843,'料栈96偏移X','StationDevX_96',4,-20,20,2,2,'pick offset X of stack 96',4);  -- @2964
INSERT INTO paraminfonumeric VALUES(1,844,'料栈96偏移Y','StationDevY_96',4,-20,20,2,2,'pick offset Y of stack 96',4);  -- @2968
INSERT INTO paraminfonumeric VALUES(1,845,'料栈97拉带速度','StationType_97',2,0,100,0,3,'tape pull speed of stack 97',2);  -- @2972
INSERT INTO paraminfonumeric VALUES(1,846,'料栈97步距','StationStep_97',2,0,600,2,2,'feed pitch / tray start of stack 97',2);  -- @2974
INSERT INTO paraminfonumeric VALUES(1,847,'料栈97拉针X','StationX_97',4,0,405,2,2,'tape pull X of stack 97',4);  -- @2976
INSERT INTO paraminfonumeric VALUES(1,848,'料栈97拉针Y','StationY_97',4,0,463,2,2,'tape pull Y of stack 97',4);  -- @2980
INSERT INTO paraminfonumeric VALUES(1,849,'料栈97偏移X','StationDevX_97',4,-20,20,2,2,'pick offset X of stack 97',4);  -- @2984
INSERT INTO paraminfonumeric VALUES(1,850,'料栈97偏移Y','StationDevY_97',4,-20,20,2,2,'pick offset Y of stack 97',4);  -- @2988
INSERT INTO paraminfonumeric VALUES(1,851,'料栈98拉带速度','StationType_98',2,0,100,0,3,'tape pull speed of stack 98',2);  -- @2992
INSERT INTO paraminfonumeric VALUES(1,852,'料栈98步距','StationStep_98',2,0,600,2,2,'feed pitch / tray start of stack 98',2);  -- @2994
INSERT INTO paraminfonumeric VALUES(1,853,'料栈98拉针X','StationX_98',4,0,405,2,2,'tape pull X of stack 98',4);  -- @2996
INSERT INTO paraminfonumeric VALUES(1,854,'料栈98拉针Y','StationY_98',4,0,463,2,2,'tape pull Y of stack 98',4);  -- @3000
INSERT INTO paraminfonumeric VALUES(1,855,'料栈98偏移X','StationDevX_98',4,-20,20,2,2,'pick offset X of stack 98',4);  -- @3004
INSERT INTO paraminfonumeric VALUES(1,856,'料栈98偏移Y','StationDevY_98',4,-20,20,2,2,'pick offset Y of stack 98',4);  -- @3008
INSERT INTO paraminfonumeric VALUES(1,857,'料栈99拉带速度','StationType_99',2,0,100,0,3,'tape pull speed of stack 99',2);  -- @3012
INSERT INTO paraminfonumeric VALUES(1,858,'料栈99步距','StationStep_99',2,0,600,2,2,'feed pitch / tray start of stack 99',2);  -- @3014
INSERT INTO paraminfonumeric VALUES(1,859,'料栈99拉针X','StationX_99',4,0,405,2,2,'tape pull X of stack 99',4);  -- @3016
INSERT INTO paraminfonumeric VALUES(1,860,'料栈99拉针Y','StationY_99',4,0,463,2,2,'tape pull Y of stack 99',4);  -- @3020
INSERT INTO paraminfonumeric VALUES(1,861,'料栈99偏移X','StationDevX_99',4,-20,20,2,2,'pick offset X of stack 99',4);  -- @3024
INSERT INTO paraminfonumeric VALUES(1,862,'料栈99偏移Y','StationDevY_99',4,-20,20,2,2,'pick offset Y of stack 99',4);  -- @3028
INSERT INTO paraminfonumeric VALUES(1,863,'保留','SysRsv3032',2,0,65535,0,0,'reserved',2);  -- @3032
INSERT INTO paraminfonumeric VALUES(1,864,'保留','SysRsv3034',5,0,0,0,0,'reserved',4);  -- @3034
INSERT INTO paraminfonumeric VALUES(1,865,'保留','SysRsv3038',5,0,0,0,0,'reserved',4);  -- @3038
INSERT INTO paraminfonumeric VALUES(1,866,'保留','SysRsv3042',5,0,0,0,0,'reserved',4);  -- @3042
INSERT INTO paraminfonumeric VALUES(1,867,'保留','SysRsv3046',5,0,0,0,0,'reserved',4);  -- @3046
INSERT INTO paraminfonumeric VALUES(1,868,'参数校验和','SysChecksum',2,0,65535,0,0,'parameter checksum',2);  -- @3050
-- table 2
INSERT INTO paraminfonumeric VALUES(2,0,'状态字','CurStatus',5,0,0,0,0,'status word',4);  -- @0
INSERT INTO paraminfonumeric VALUES(2,1,'当前器件','CurEcNo',4,-1,65535,0,0,'current component',4);  -- @4
INSERT INTO paraminfonumeric VALUES(2,2,'当前拼板X','CurBoardX',4,0,405,2,2,'current board X',4);  -- @8
INSERT INTO paraminfonumeric VALUES(2,3,'当前拼板Y','CurBoardY',4,0,463,2,2,'current board Y',4);  -- @12
-- table 3
INSERT INTO paraminfonumeric VALUES(3,0,'器件ID','ECId',2,0,9999,0,0,'ECId',2);  -- @0
INSERT INTO paraminfonumeric VALUES(3,1,'器件标志','ECSkip',2,0,7,0,0,'ECSkip',2);  -- @2
INSERT INTO paraminfonumeric VALUES(3,2,'贴头','ECPasteHeadId',2,1,2,0,0,'ECPasteHeadId',2);  -- @4
INSERT INTO paraminfonumeric VALUES(3,3,'料栈','ECStationId',2,1,100,0,0,'ECStationId',2);  -- @6
INSERT INTO paraminfonumeric VALUES(3,4,'速度','ECSpeed',2,0,100,0,3,'ECSpeed',2);  -- @8
INSERT INTO paraminfonumeric VALUES(3,5,'角度','ECPlaceAngle',3,-180,180,2,0,'ECPlaceAngle',2);  -- @10
INSERT INTO paraminfonumeric VALUES(3,6,'高度','ECHeight',2,0,9.99,2,2,'ECHeight',2);  -- @12
INSERT INTO paraminfonumeric VALUES(3,7,'保留','ECSpare1',2,0,65535,0,0,'ECSpare1',2);  -- @14
INSERT INTO paraminfonumeric VALUES(3,8,'X坐标','ECTargetX',4,0,405,2,2,'ECTargetX',4);  -- @16
INSERT INTO paraminfonumeric VALUES(3,9,'Y坐标','ECTargetY',4,0,463,2,2,'ECTargetY',4);  -- @20
INSERT INTO paraminfonumeric VALUES(3,10,'保留','ECSpare2',4,0,0,0,0,'ECSpare2',4);  -- @24
INSERT INTO paraminfonumeric VALUES(3,11,'保留','ECSpare3',4,0,0,0,0,'ECSpare3',4);  -- @28
INSERT INTO paraminfonumeric VALUES(3,12,'保留','ECSpare4',2,0,65535,0,0,'ECSpare4',2);  -- @32
INSERT INTO paraminfonumeric VALUES(3,13,'保留','ECSpare5',2,0,65535,0,0,'ECSpare5',2);  -- @34
-- table 4
INSERT INTO paraminfonumeric VALUES(4,0,'贴头1常压值','PTstCon1',2,0,200,1,0,'head 1 ambient pressure',2);  -- @0
INSERT INTO paraminfonumeric VALUES(4,1,'贴头1真空值','VTst1',2,0,200,1,0,'head 1 vacuum',2);  -- @2
INSERT INTO paraminfonumeric VALUES(4,2,'贴头1当前气压值','PTstCur1',2,0,200,1,0,'head 1 current pressure',2);  -- @4
INSERT INTO paraminfonumeric VALUES(4,3,'贴头2常压值','PTstCon2',2,0,200,1,0,'head 2 ambient pressure',2);  -- @6
INSERT INTO paraminfonumeric VALUES(4,4,'贴头2真空值','VTst2',2,0,200,1,0,'head 2 vacuum',2);  -- @8
INSERT INTO paraminfonumeric VALUES(4,5,'贴头2当前气压值','PTstCur2',2,0,200,1,0,'head 2 current pressure',2);  -- @10
-- table 7
INSERT INTO paraminfonumeric VALUES(7,0,'基准X','StartX',4,-500,500,2,2,'base X',4);  -- @0
INSERT INTO paraminfonumeric VALUES(7,1,'基准Y','StartY',4,-500,500,2,2,'base Y',4);  -- @4
INSERT INTO paraminfonumeric VALUES(7,2,'偏移X','CurOffsetX',4,-500,500,2,2,'offset X',4);  -- @8
INSERT INTO paraminfonumeric VALUES(7,3,'偏移Y','CurOffsetY',4,-500,500,2,2,'offset Y',4);  -- @12
INSERT INTO paraminfonumeric VALUES(7,4,'移动工具','CurDebugTool',1,1,4,0,0,'tool moved',1);  -- @16
INSERT INTO paraminfonumeric VALUES(7,5,'点动速度','CurDebugSpeed',1,1,10,0,0,'jog speed',1);  -- @17
INSERT INTO paraminfonumeric VALUES(7,6,'保留','CurDebugRsv',2,0,65535,0,0,'reserved',2);  -- @18
-- status table 30
INSERT INTO paraminfostatus VALUES(30,0,'运行状态','StRunState',0,2,'StRunState','');
INSERT INTO paraminfostatus VALUES(30,1,'视觉辅助','StVisuCalib',2,1,'StVisuCalib','');
INSERT INTO paraminfostatus VALUES(30,2,'保留','StBit3',3,1,'StBit3','');
INSERT INTO paraminfostatus VALUES(30,3,'真空检测','StVacuumCheck',4,1,'StVacuumCheck','');
INSERT INTO paraminfostatus VALUES(30,4,'系统料栈偏移','StSysSTBias',5,1,'StSysSTBias','');
INSERT INTO paraminfostatus VALUES(30,5,'下视灯','StDLamp',7,1,'StDLamp','');
INSERT INTO paraminfostatus VALUES(30,6,'保留','StBit8',8,1,'StBit8','');
INSERT INTO paraminfostatus VALUES(30,7,'急停','StEmergency',11,1,'StEmergency','');
INSERT INTO paraminfostatus VALUES(30,8,'电机上电','StMotor',13,1,'StMotor','');
INSERT INTO paraminfostatus VALUES(30,9,'上视灯','StULamp',14,1,'StULamp','');
INSERT INTO paraminfostatus VALUES(30,10,'贴头1吸气','StTst1Vacuu',15,1,'StTst1Vacuu','');
INSERT INTO paraminfostatus VALUES(30,11,'贴头2吸气','StTst2Vacuu',16,1,'StTst2Vacuu','');
INSERT INTO paraminfostatus VALUES(30,12,'忙','StBusy',17,1,'StBusy','');
INSERT INTO paraminfostatus VALUES(30,13,'请求下一器件','StNextEc',18,1,'StNextEc','');
INSERT INTO paraminfostatus VALUES(30,14,'视觉检测','StVisualDetect',20,1,'StVisualDetect','');
INSERT INTO paraminfostatus VALUES(30,15,'Z轴原点检测','StZAxisDetect',21,1,'StZAxisDetect','');
INSERT INTO paraminfostatus VALUES(30,16,'编码器','StSysXYCoder',22,1,'StSysXYCoder','');
-- status table 31
INSERT INTO paraminfostatus VALUES(31,0,'报警代码','AlarmCode',0,1,'AlarmCode','');
INSERT INTO paraminfostatus VALUES(31,1,'报警参数1','AlarmParam1',1,1,'AlarmParam1','');
INSERT INTO paraminfostatus VALUES(31,2,'报警参数2','AlarmParam2',2,1,'AlarmParam2','');
-- status table 32
INSERT INTO paraminfostatus VALUES(32,0,'应答记录0','AckRecord0',0,4,'AckRecord0','');
INSERT INTO paraminfostatus VALUES(32,1,'应答记录1','AckRecord1',4,4,'AckRecord1','');
INSERT INTO paraminfostatus VALUES(32,2,'应答记录2','AckRecord2',8,4,'AckRecord2','');
INSERT INTO paraminfostatus VALUES(32,3,'应答记录3','AckRecord3',12,4,'AckRecord3','');
INSERT INTO paraminfostatus VALUES(32,4,'应答记录4','AckRecord4',16,4,'AckRecord4','');
-- commands
INSERT INTO paraminfocmd VALUES(50,1,'单步运行','CmdStep',0,1,'CmdStep');
INSERT INTO paraminfocmd VALUES(50,2,'连续运行','CmdContinue',0,1,'CmdContinue');
INSERT INTO paraminfocmd VALUES(50,3,'暂停','CmdPause',0,1,'CmdPause');
INSERT INTO paraminfocmd VALUES(50,4,'停止','CmdStop',0,1,'CmdStop');
INSERT INTO paraminfocmd VALUES(50,5,'机器复位','CmdMachineReset',0,1,'CmdMachineReset');
INSERT INTO paraminfocmd VALUES(50,6,'回原点(视觉)','CmdToOrigZeroV',0,1,'CmdToOrigZeroV');
INSERT INTO paraminfocmd VALUES(50,7,'回原点','CmdToOrigZeroNoV',0,1,'CmdToOrigZeroNoV');
INSERT INTO paraminfocmd VALUES(50,8,'移动到设定位置','CmdToSetPos',0,1,'CmdToSetPos');
INSERT INTO paraminfocmd VALUES(50,9,'移动到料栈取料位置','CmdToSTPos',0,1,'CmdToSTPos');
INSERT INTO paraminfocmd VALUES(50,10,'移动到拉针位置','CmdToPinPos',0,1,'CmdToPinPos');
INSERT INTO paraminfocmd VALUES(50,11,'清除参考坐标','CmdClearRefCoord',0,1,'CmdClearRefCoord');
INSERT INTO paraminfocmd VALUES(50,12,'电机上电','CmdMotorOpen',0,1,'CmdMotorOpen');
INSERT INTO paraminfocmd VALUES(50,12,'电机断电','CmdMotorClose',0,0,'CmdMotorClose');
INSERT INTO paraminfocmd VALUES(50,13,'打开气泵','CmdPumpOpen',0,1,'CmdPumpOpen');
INSERT INTO paraminfocmd VALUES(50,13,'关闭气泵','CmdPumpClose',0,0,'CmdPumpClose');
INSERT INTO paraminfocmd VALUES(50,14,'打开真空检测','CmdVacuumOpen',0,1,'CmdVacuumOpen');
INSERT INTO paraminfocmd VALUES(50,14,'关闭真空检测','CmdVacuumClose',0,0,'CmdVacuumClose');
INSERT INTO paraminfocmd VALUES(50,15,'打开视觉辅助','CmdVisuCalibOpen',0,1,'CmdVisuCalibOpen');
INSERT INTO paraminfocmd VALUES(50,15,'关闭视觉辅助','CmdVisuCalibClose',0,0,'CmdVisuCalibClose');
INSERT INTO paraminfocmd VALUES(50,16,'打开视觉检测','CmdVisualDetectOpen',0,1,'CmdVisualDetectOpen');
INSERT INTO paraminfocmd VALUES(50,16,'关闭视觉检测','CmdVisualDetectClose',0,0,'CmdVisualDetectClose');
INSERT INTO paraminfocmd VALUES(50,17,'打开Z轴原点检测','CmdZAxisDetectOpen',0,1,'CmdZAxisDetectOpen');
INSERT INTO paraminfocmd VALUES(50,17,'关闭Z轴原点检测','CmdZAxisDetectClose',0,0,'CmdZAxisDetectClose');
INSERT INTO paraminfocmd VALUES(50,18,'使用系统料栈偏移','CmdSysSTBiasOpen',0,1,'CmdSysSTBiasOpen');
INSERT INTO paraminfocmd VALUES(50,18,'不用系统料栈偏移','CmdSysSTBiasClose',0,0,'CmdSysSTBiasClose');
INSERT INTO paraminfocmd VALUES(50,19,'使用编码器','CmdSysXYCoderOpen',0,1,'CmdSysXYCoderOpen');
INSERT INTO paraminfocmd VALUES(50,19,'不用编码器','CmdSysXYCoderClose',0,0,'CmdSysXYCoderClose');
INSERT INTO paraminfocmd VALUES(50,20,'上视灯开','CmdULampOn',0,1,'CmdULampOn');
INSERT INTO paraminfocmd VALUES(50,20,'上视灯关','CmdULampOff',0,0,'CmdULampOff');
INSERT INTO paraminfocmd VALUES(50,21,'下视灯开','CmdDLampOn',0,1,'CmdDLampOn');
INSERT INTO paraminfocmd VALUES(50,21,'下视灯关','CmdDLampOff',0,0,'CmdDLampOff');
INSERT INTO paraminfocmd VALUES(50,22,'选择上视摄像头','CmdOpenCameraUp',0,1,'CmdOpenCameraUp');
INSERT INTO paraminfocmd VALUES(50,23,'选择下视摄像头','CmdOpenCameraDown',0,1,'CmdOpenCameraDown');
INSERT INTO paraminfocmd VALUES(50,24,'X正向点动','CmdMotorStepXp',0,1,'CmdMotorStepXp');
INSERT INTO paraminfocmd VALUES(50,25,'X负向点动','CmdMotorStepXn',0,1,'CmdMotorStepXn');
INSERT INTO paraminfocmd VALUES(50,26,'Y正向点动','CmdMotorStepYp',0,1,'CmdMotorStepYp');
INSERT INTO paraminfocmd VALUES(50,27,'Y负向点动','CmdMotorStepYn',0,1,'CmdMotorStepYn');
INSERT INTO paraminfocmd VALUES(50,28,'停止点动','CmdMotorStop',0,1,'CmdMotorStop');
INSERT INTO paraminfocmd VALUES(50,29,'X轴零位','CmdXAxisZero',0,1,'CmdXAxisZero');
INSERT INTO paraminfocmd VALUES(50,30,'X轴满位','CmdXAxisFull',0,1,'CmdXAxisFull');
INSERT INTO paraminfocmd VALUES(50,31,'Y轴零位','CmdYAxisZero',0,1,'CmdYAxisZero');
INSERT INTO paraminfocmd VALUES(50,32,'Y轴满位','CmdYAxisFull',0,1,'CmdYAxisFull');
INSERT INTO paraminfocmd VALUES(50,33,'更新校准系数','CmdUpdateCalibRate',0,1,'CmdUpdateCalibRate');
INSERT INTO paraminfocmd VALUES(50,34,'当前位置对准贴头1','CmdSetCurPosToTst1',0,1,'CmdSetCurPosToTst1');
INSERT INTO paraminfocmd VALUES(50,35,'当前位置对准贴头2','CmdSetCurPosToTst2',0,1,'CmdSetCurPosToTst2');
INSERT INTO paraminfocmd VALUES(50,36,'当前位置对准下视摄像头','CmdSetCurPosToDCamer',0,1,'CmdSetCurPosToDCamer');
INSERT INTO paraminfocmd VALUES(50,37,'当前位置对准拉针','CmdSetCurPosToPin',0,1,'CmdSetCurPosToPin');
INSERT INTO paraminfocmd VALUES(50,38,'贴头1到上视摄像头','CmdPst1ToUCamrPos',0,1,'CmdPst1ToUCamrPos');
INSERT INTO paraminfocmd VALUES(50,39,'贴头2到上视摄像头','CmdPst2ToUCamrPos',0,1,'CmdPst2ToUCamrPos');
INSERT INTO paraminfocmd VALUES(50,40,'保存系统参数','CmdSaveToSysFile',0,1,'CmdSaveToSysFile');
INSERT INTO paraminfocmd VALUES(50,41,'保存出厂参数','CmdSaveToFactoryFile',0,1,'CmdSaveToFactoryFile');
INSERT INTO paraminfocmd VALUES(50,42,'开始发送运行状态','CmdSendRunStatusStart',0,1,'CmdSendRunStatusStart');
INSERT INTO paraminfocmd VALUES(50,42,'停止发送运行状态','CmdSendRunStatusEnd',0,0,'CmdSendRunStatusEnd');
INSERT INTO paraminfocmd VALUES(50,43,'恢复出厂参数','CmdRestorFactoryFile',0,1,'CmdRestorFactoryFile');
INSERT INTO paraminfocmd VALUES(50,44,'贴头1吸气','CmdTst1Vacuu',0,1,'CmdTst1Vacuu');
INSERT INTO paraminfocmd VALUES(50,44,'贴头1吹气','CmdTst1Blow',0,0,'CmdTst1Blow');
INSERT INTO paraminfocmd VALUES(50,45,'贴头2吸气','CmdTst2Vacuu',0,1,'CmdTst2Vacuu');
INSERT INTO paraminfocmd VALUES(50,45,'贴头2吹气','CmdTst2Blow',0,0,'CmdTst2Blow');
INSERT INTO paraminfocmd VALUES(50,46,'贴头1下降','CmdTst1DMotion',0,1,'CmdTst1DMotion');
INSERT INTO paraminfocmd VALUES(50,46,'贴头1复位','CmdTst1DMotionReset',0,0,'CmdTst1DMotionReset');
INSERT INTO paraminfocmd VALUES(50,47,'贴头2下降','CmdTst2DMotion',0,1,'CmdTst2DMotion');
INSERT INTO paraminfocmd VALUES(50,47,'贴头2复位','CmdTst2DMotionReset',0,0,'CmdTst2DMotionReset');
INSERT INTO paraminfocmd VALUES(50,48,'贴头1旋转','CmdTst1Rotat',0,1,'CmdTst1Rotat');
INSERT INTO paraminfocmd VALUES(50,48,'贴头1旋转复位','CmdTst1RotatReset',0,0,'CmdTst1RotatReset');
INSERT INTO paraminfocmd VALUES(50,49,'贴头2旋转','CmdTst2Rotat',0,1,'CmdTst2Rotat');
INSERT INTO paraminfocmd VALUES(50,49,'贴头2旋转复位','CmdTst2RotatReset',0,0,'CmdTst2RotatReset');
INSERT INTO paraminfocmd VALUES(50,50,'拉针下降','CmdPinDMotion',0,1,'CmdPinDMotion');
INSERT INTO paraminfocmd VALUES(50,50,'拉针复位','CmdPinReset',0,0,'CmdPinReset');
INSERT INTO paraminfocmd VALUES(50,51,'拉带','CmdPinPull',0,1,'CmdPinPull');
INSERT INTO paraminfocmd VALUES(50,52,'收膜','CmdFilmPull',0,1,'CmdFilmPull');
INSERT INTO paraminfocmd VALUES(51,1,'联机检测','CmdLinkCheck',0,0,'CmdLinkCheck');
INSERT INTO paraminfocmd VALUES(51,2,'联机检测结束','CmdLinkCheckEnd',0,0,'CmdLinkCheckEnd');
INSERT INTO paraminfocmd VALUES(51,7,'清除缓冲区','CmdBufClear',0,0,'CmdBufClear');
COMMIT;
