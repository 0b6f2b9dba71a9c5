#!/usr/bin/env python3
"""Writes the game's text tables from the translations kept below.

Outputs (committed, under assets/Resources):
  Localization.csv  the nine-language table: "key,en,de,it,es,pt,ja,zh,fr,ru",
                    then one line per key; a text holding a comma is quoted.
  Lang/cn.json      the two-group table for Chinese players
  Lang/en.json      the two-group table for everyone else

Usage: gen_localization.py          write the files
       gen_localization.py --check  exit 1 when the committed files differ

Texts never hold line breaks or double quotes: the table reader splits lines
at line feeds and keeps quotes inside quoted fields as written. "XXX" and
"YYY" are filled in by the game; "<<" ">>" mark a highlighted part. Every
translation must keep the placeholders and markers of the English text.
"""

import argparse
import json
import os
import sys

LANGS = ["en", "de", "it", "es", "pt", "ja", "zh", "fr", "ru"]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")


def T(key, **texts):
    return (key, texts)


# Texts the game code asks for.
GAME_TEXTS = [
    T("CHALLENGE", en="CHALLENGE", de="HERAUSFORDERUNG", it="SFIDA", es="DESAFÍO", pt="DESAFIO",
      ja="チャレンジ", zh="挑战", fr="DÉFI", ru="ИСПЫТАНИЕ"),
    T("REWARDS", en="REWARDS", de="BELOHNUNGEN", it="RICOMPENSE", es="RECOMPENSAS", pt="RECOMPENSAS",
      ja="ごほうび", zh="奖励关", fr="RÉCOMPENSES", ru="НАГРАДЫ"),
    T("BEST_SCORE", en="Best", de="Rekord", it="Record", es="Récord", pt="Recorde",
      ja="ベスト", zh="最高分", fr="Record", ru="Рекорд"),
    T("NEW_RECORD", en="New record!", de="Neuer Rekord!", it="Nuovo record!", es="¡Nuevo récord!",
      pt="Novo recorde!", ja="新記録！", zh="新纪录！", fr="Nouveau record !", ru="Новый рекорд!"),
    T("USETIME", en="Time: XXX s", de="Zeit: XXX s", it="Tempo: XXX s", es="Tiempo: XXX s",
      pt="Tempo: XXX s", ja="タイム：XXX秒", zh="用时：XXX秒", fr="Temps : XXX s", ru="Время: XXX с"),
    T("LEFTBYLEVEL", en="Levels to unlock: XXX", de="Level bis zur Freischaltung: XXX",
      it="Livelli mancanti allo sblocco: XXX", es="Niveles para desbloquear: XXX",
      pt="Níveis para desbloquear: XXX", ja="解放まであとXXXレベル", zh="还差XXX关解锁",
      fr="Niveaux avant déblocage : XXX", ru="До открытия осталось уровней: XXX"),
    T("LEFTBYMATERIAL", en="Pieces to unlock: XXX", de="Teile bis zur Freischaltung: XXX",
      it="Pezzi mancanti allo sblocco: XXX", es="Piezas para desbloquear: XXX",
      pt="Peças para desbloquear: XXX", ja="解放まであとかけらXXX個", zh="还差XXX个碎片解锁",
      fr="Pièces avant déblocage : XXX", ru="До открытия осталось фрагментов: XXX"),
    T("LEFTBYCASH", en="Unlock for $XXX", de="Für XXX $ freischalten", it="Sblocca per XXX $",
      es="Desbloquear por XXX $", pt="Desbloqueie por US$ XXX", ja="XXXドルで解放", zh="XXX美元解锁",
      fr="Débloquer pour XXX $", ru="Открыть за XXX $"),
    T("GETMETIP", en="Collect XXX more to get me!", de="Noch XXX sammeln, dann gehöre ich dir!",
      it="Raccogline ancora XXX per avermi!", es="¡Reúne XXX más para conseguirme!",
      pt="Colete mais XXX para me ganhar!", ja="あとXXX個集めるとゲット！", zh="再收集XXX个就能得到我！",
      fr="Encore XXX à collecter pour m'obtenir !", ru="Собери ещё XXX — и я твой!"),
    T("SHOP", en="Shop", de="Shop", it="Negozio", es="Tienda", pt="Loja", ja="ショップ", zh="商店",
      fr="Boutique", ru="Магазин"),
    T("Yes", en="Yes", de="Ja", it="Sì", es="Sí", pt="Sim", ja="はい", zh="是", fr="Oui", ru="Да"),
    T("No", en="No", de="Nein", it="No", es="No", pt="Não", ja="いいえ", zh="否", fr="Non", ru="Нет"),
    T("GETBYLEVEL", en="Reach level XXX to unlock this skin",
      de="Erreiche Level XXX, um diesen Skin freizuschalten",
      it="Raggiungi il livello XXX per sbloccare questa skin",
      es="Llega al nivel XXX para desbloquear este aspecto",
      pt="Alcance o nível XXX para desbloquear esta skin", ja="レベルXXXに到達するとこのスキンを解放",
      zh="达到第XXX关解锁此皮肤", fr="Atteins le niveau XXX pour débloquer ce skin",
      ru="Дойди до уровня XXX, чтобы открыть этот скин"),
    T("GETBYLEVELS", en="Level XXX", de="Level XXX", it="Livello XXX", es="Nivel XXX", pt="Nível XXX",
      ja="レベルXXX", zh="第XXX关", fr="Niveau XXX", ru="Уровень XXX"),
    T("GETBYDEEPTH", en="Reach a depth of XXX to unlock this skin",
      de="Erreiche eine Tiefe von XXX, um diesen Skin freizuschalten",
      it="Raggiungi una profondità di XXX per sbloccare questa skin",
      es="Alcanza una profundidad de XXX para desbloquear este aspecto",
      pt="Alcance a profundidade XXX para desbloquear esta skin", ja="深さXXXに到達するとこのスキンを解放",
      zh="达到深度XXX解锁此皮肤", fr="Atteins une profondeur de XXX pour débloquer ce skin",
      ru="Достигни глубины XXX, чтобы открыть этот скин"),
    T("GETBYDEEPTHS", en="Depth XXX", de="Tiefe XXX", it="Profondità XXX", es="Profundidad XXX",
      pt="Profundidade XXX", ja="深さXXX", zh="深度XXX", fr="Profondeur XXX", ru="Глубина XXX"),
    T("GETBYDAYS", en="Log in on XXX days to unlock this skin",
      de="Melde dich an XXX Tagen an, um diesen Skin freizuschalten",
      it="Accedi XXX giorni per sbloccare questa skin",
      es="Conéctate XXX días para desbloquear este aspecto",
      pt="Entre no jogo por XXX dias para desbloquear esta skin", ja="XXX日ログインするとこのスキンを解放",
      zh="累计登录XXX天解锁此皮肤", fr="Connecte-toi XXX jours pour débloquer ce skin",
      ru="Дней входа в игру до открытия скина: XXX"),
    T("GETBYDAYSS", en="Login days: XXX", de="Login-Tage: XXX", it="Giorni di accesso: XXX",
      es="Días de acceso: XXX", pt="Dias de login: XXX", ja="ログインXXX日", zh="登录XXX天",
      fr="Jours de connexion : XXX", ru="Дней входа: XXX"),
    T("GETBYCASH", en="Buy this skin for $XXX", de="Kaufe diesen Skin für XXX $",
      it="Acquista questa skin per XXX $", es="Compra este aspecto por XXX $",
      pt="Compre esta skin por US$ XXX", ja="このスキンをXXXドルで購入", zh="花费XXX美元购买此皮肤",
      fr="Achète ce skin pour XXX $", ru="Купи этот скин за XXX $"),
    T("GETBYCASHS", en="$XXX", de="XXX $", it="XXX $", es="XXX $", pt="US$ XXX", ja="XXXドル",
      zh="XXX美元", fr="XXX $", ru="XXX $"),
    T("GETBYMATERIAL", en="Collect XXX pieces to unlock this skin",
      de="Sammle XXX Teile, um diesen Skin freizuschalten",
      it="Raccogli XXX pezzi per sbloccare questa skin",
      es="Reúne XXX piezas para desbloquear este aspecto",
      pt="Colete XXX peças para desbloquear esta skin", ja="かけらをXXX個集めるとこのスキンを解放",
      zh="收集XXX个碎片解锁此皮肤", fr="Collecte XXX pièces pour débloquer ce skin",
      ru="Чтобы открыть этот скин, собери фрагменты: XXX"),
    T("GETBYMATERIALS", en="Pieces: XXX", de="Teile: XXX", it="Pezzi: XXX", es="Piezas: XXX",
      pt="Peças: XXX", ja="かけら XXX個", zh="碎片XXX个", fr="Pièces : XXX", ru="Фрагменты: XXX"),
    T("NOTOPEN", en="Coming soon", de="Demnächst", it="Prossimamente", es="Próximamente", pt="Em breve",
      ja="近日公開", zh="敬请期待", fr="Bientôt disponible", ru="Скоро"),
    T("GETSKIN", en="You unlocked a new skin!", de="Du hast einen neuen Skin freigeschaltet!",
      it="Hai sbloccato una nuova skin!", es="¡Has desbloqueado un nuevo aspecto!",
      pt="Você desbloqueou uma nova skin!", ja="新しいスキンを解放しました！", zh="你解锁了一款新皮肤！",
      fr="Tu as débloqué un nouveau skin !", ru="Ты открыл новый скин!"),
    T("FORFREE", en="Free", de="Gratis", it="Gratis", es="Gratis", pt="Grátis", ja="無料", zh="免费",
      fr="Gratuit", ru="Бесплатно"),
    T("7_DAY", en="Day XXX onward", de="Ab Tag XXX", it="Dal giorno XXX", es="Desde el día XXX",
      pt="A partir do dia XXX", ja="XXX日目以降", zh="第XXX天起", fr="Dès le jour XXX", ru="С XXX-го дня"),
    T("X_DAY", en="Day XXX", de="Tag XXX", it="Giorno XXX", es="Día XXX", pt="Dia XXX", ja="XXX日目",
      zh="第XXX天", fr="Jour XXX", ru="День XXX"),
    T("SCORE_GAINED", en="Score", de="Punkte", it="Punteggio", es="Puntuación", pt="Pontuação", ja="スコア",
      zh="获得分数", fr="Score", ru="Счёт"),
    T("COMPLETED", en="Completed", de="Geschafft", it="Completato", es="Completado", pt="Concluído", ja="達成度",
      zh="完成度", fr="Terminé", ru="Пройдено"),
    T("HELL_LAYERS_LEFT", en="Layers left: XXX", de="Verbleibende Ebenen: XXX", it="Piani rimasti: XXX",
      es="Capas restantes: XXX", pt="Camadas restantes: XXX", ja="残りの層：XXX", zh="剩余层数: XXX",
      fr="Étages restants : XXX", ru="Осталось слоёв: XXX"),
    T("STAGE_PASSED", en="Stage passed!", de="Stufe geschafft!", it="Livello superato!", es="¡Fase superada!",
      pt="Fase concluída!", ja="ステージクリア！", zh="本关通过！", fr="Niveau réussi !", ru="Этап пройден!"),
    T("AGREE_PRIVACY_FIRST", en="Please agree to the privacy policy first",
      de="Bitte stimme zuerst der Datenschutzerklärung zu", it="Accetta prima l'informativa sulla privacy",
      es="Acepta primero la política de privacidad", pt="Aceite primeiro a política de privacidade",
      ja="先にプライバシーポリシーに同意してください", zh="请同意隐私政策",
      fr="Accepte d'abord la politique de confidentialité", ru="Сначала примите политику конфиденциальности"),
    T("NOT_ENOUGH_COINS", en="Not enough coins", de="Nicht genug Münzen", it="Monete insufficienti",
      es="No tienes suficientes monedas", pt="Moedas insuficientes", ja="コインが足りません", zh="金币不足",
      fr="Pas assez de pièces", ru="Недостаточно монет"),
    T("AD_NOT_READY", en="The video is not ready yet, please try again later",
      de="Das Video ist noch nicht bereit, bitte versuche es später noch einmal",
      it="Il video non è ancora pronto, riprova più tardi", es="El vídeo aún no está listo, inténtalo más tarde",
      pt="O vídeo ainda não está pronto, tente novamente mais tarde",
      ja="動画の準備ができていません。しばらくしてからお試しください", zh="视频还没准备好，请稍后再试",
      fr="La vidéo n'est pas encore prête, réessaie plus tard", ru="Видео ещё не готово, попробуйте позже"),
    T("AD_NO_NETWORK", en="Connection failed, please check your network",
      de="Verbindung fehlgeschlagen, bitte prüfe dein Netzwerk", it="Connessione non riuscita, controlla la rete",
      es="Error de conexión, comprueba tu red", pt="Falha na conexão, verifique sua rede",
      ja="接続に失敗しました。ネットワークを確認してください", zh="连接失败，请检查您的网络",
      fr="Échec de la connexion, vérifie ton réseau", ru="Ошибка соединения, проверьте сеть"),
    T("AD_RESTART", en="The video is not ready, please try restarting the game",
      de="Das Video ist nicht bereit, bitte starte das Spiel neu", it="Il video non è pronto, prova a riavviare il gioco",
      es="El vídeo no está listo, prueba a reiniciar el juego", pt="O vídeo não está pronto, tente reiniciar o jogo",
      ja="動画の準備ができていません。ゲームを再起動してください", zh="视频还没准备好，请尝试重启游戏",
      fr="La vidéo n'est pas prête, essaie de relancer le jeu", ru="Видео не готово, попробуйте перезапустить игру"),
    T("READY_TO_CLAIM", en="Ready to claim!", de="Bereit zum Abholen!", it="Pronta da riscattare!",
      es="¡Lista para reclamar!", pt="Pronta para resgatar!", ja="受け取れます！", zh="可以领取！",
      fr="Prêt à récupérer !", ru="Можно забрать!"),
    T("CLAIM_NEXT_AT", en="Next skin at level XXX", de="Nächster Skin ab Level XXX", it="Prossima skin al livello XXX",
      es="Próximo aspecto en el nivel XXX", pt="Próxima skin no nível XXX", ja="次のスキンはレベルXXX",
      zh="下一款皮肤在第XXX关", fr="Prochain skin au niveau XXX", ru="Следующий скин на уровне XXX"),
    T("CLAIM_ALL_DONE", en="All level skins claimed", de="Alle Level-Skins abgeholt",
      it="Tutte le skin dei livelli riscattate", es="Todos los aspectos de nivel reclamados",
      pt="Todas as skins de nível resgatadas", ja="レベルスキンはすべて受け取り済み", zh="关卡皮肤已全部领取",
      fr="Tous les skins de niveau récupérés", ru="Все скины за уровни получены"),
    T("SKINS_UNLOCKED", en="Unlocked: XXX", de="Freigeschaltet: XXX", it="Sbloccate: XXX", es="Desbloqueado: XXX",
      pt="Desbloqueado: XXX", ja="解放：XXX", zh="已解锁：XXX", fr="Débloqué : XXX", ru="Открыто: XXX"),
    T("BUY_FOR", en="Buy for $XXX", de="Für XXX $ kaufen", it="Compra per XXX $", es="Comprar por XXX $",
      pt="Comprar por US$ XXX", ja="XXXドルで購入", zh="花费XXX美元购买", fr="Acheter pour XXX $",
      ru="Купить за XXX $"),
    T("BUY_SKIN_CONFIRM", en="Buy the skin XXX?", de="Den Skin XXX kaufen?", it="Comprare la skin XXX?",
      es="¿Comprar el aspecto XXX?", pt="Comprar a skin XXX?", ja="スキン「XXX」を購入しますか？",
      zh="购买皮肤“XXX”？", fr="Acheter le skin XXX ?", ru="Купить скин «XXX»?"),
    T("PURCHASE_FAILED", en="The store did not complete the purchase. Nothing was charged.",
      de="Der Store hat den Kauf nicht abgeschlossen. Es wurde nichts abgebucht.",
      it="Il negozio non ha completato l'acquisto. Non è stato addebitato nulla.",
      es="La tienda no completó la compra. No se cobró nada.",
      pt="A loja não concluiu a compra. Nada foi cobrado.",
      ja="ストアで購入が完了しませんでした。料金は発生していません。", zh="商店未完成购买，未产生任何费用。",
      fr="La boutique n'a pas terminé l'achat. Rien n'a été facturé.",
      ru="Магазин не завершил покупку. Деньги не списаны."),
    T("DAILY_COLLECTED", en="Today's reward collected: +XXX stamina",
      de="Heutige Belohnung erhalten: +XXX Energie", it="Premio di oggi ricevuto: +XXX energia",
      es="Recompensa de hoy recibida: +XXX de energía", pt="Recompensa de hoje recebida: +XXX de energia",
      ja="今日の報酬を受け取りました：スタミナ+XXX", zh="今日奖励已领取：体力+XXX",
      fr="Récompense du jour reçue : +XXX d'énergie", ru="Награда за сегодня получена: +XXX энергии"),
    T("DAILY_COLLECTED_FIRST", en="Today's reward collected: +XXX stamina and +YYY revive hearts",
      de="Heutige Belohnung erhalten: +XXX Energie und +YYY Herzen",
      it="Premio di oggi ricevuto: +XXX energia e +YYY cuori", es="Recompensa de hoy recibida: +XXX de energía y +YYY corazones",
      pt="Recompensa de hoje recebida: +XXX de energia e +YYY corações",
      ja="今日の報酬を受け取りました：スタミナ+XXX、ハート+YYY", zh="今日奖励已领取：体力+XXX，复活币+YYY",
      fr="Récompense du jour reçue : +XXX d'énergie et +YYY cœurs",
      ru="Награда за сегодня получена: +XXX энергии и +YYY сердец"),
    T("DAILY_NEXT", en="Start the game tomorrow for the next reward", de="Starte morgen für die nächste Belohnung",
      it="Avvia il gioco domani per il prossimo premio", es="Vuelve mañana para la siguiente recompensa",
      pt="Volte amanhã para a próxima recompensa", ja="明日また起動すると次の報酬がもらえます",
      zh="明天再来领取下一份奖励", fr="Reviens demain pour la prochaine récompense",
      ru="Заходите завтра за следующей наградой"),
    T("COLLECTED_TODAY", en="Collected today", de="Heute erhalten", it="Ricevuto oggi", es="Recibido hoy",
      pt="Recebido hoje", ja="本日受取済み", zh="今日已领取", fr="Reçu aujourd'hui", ru="Получено сегодня"),
    T('CASH_PACKET', en='Red packet', de='Roter Umschlag', it='Busta rossa', es='Sobre rojo', pt='Envelope vermelho', ja='紅包', zh='红包', fr='Enveloppe rouge', ru='Красный конверт'),
    T('CASH_RECORDS', en='Withdrawals', de='Auszahlungen', it='Prelievi', es='Retiros', pt='Saques', ja='出金履歴', zh='提现记录', fr='Retraits', ru='Выводы'),
    T('CASH_OPEN', en='Open', de='Öffnen', it='Apri', es='Abrir', pt='Abrir', ja='開ける', zh='开', fr='Ouvrir', ru='Открыть'),
    T('CASH_WITHDRAW', en='Withdraw', de='Auszahlen', it='Preleva', es='Retirar', pt='Sacar', ja='出金', zh='提现', fr='Retirer', ru='Вывести'),
    T('CASH_NOT_ENOUGH', en='Not enough balance yet, keep going!', de='Noch nicht genug Guthaben, weiter so!', it='Saldo non ancora sufficiente, continua così!', es='Aún no hay saldo suficiente, ¡sigue así!', pt='Saldo ainda insuficiente, continue assim!', ja='残高がまだ足りません。がんばって！', zh='余额不足，继续加油吧!', fr='Solde encore insuffisant, continue !', ru='Пока не хватает средств, продолжайте!'),
    T('CASH_GOT_IT', en='Got it', de='Verstanden', it='Ho capito', es='Entendido', pt='Entendi', ja='わかった', zh='知道了', fr='Compris', ru='Понятно'),
    T('CASH_FORM_TITLE', en='Withdrawal details', de='Auszahlungsdaten', it='Dati del prelievo', es='Datos del retiro', pt='Dados do saque', ja='出金情報', zh='提现信息', fr='Détails du retrait', ru='Данные для вывода'),
    T('CASH_NAME', en='Name', de='Name', it='Nome', es='Nombre', pt='Nome', ja='氏名', zh='姓名', fr='Nom', ru='Имя'),
    T('CASH_ACCOUNT', en='Alipay account', de='Alipay-Konto', it='Account Alipay', es='Cuenta de Alipay', pt='Conta Alipay', ja='Alipayアカウント', zh='支付宝账号', fr='Compte Alipay', ru='Аккаунт Alipay'),
    T('CASH_PHONE', en='Phone number', de='Telefonnummer', it='Numero di telefono', es='Número de teléfono', pt='Número de telefone', ja='電話番号', zh='手机号', fr='Numéro de téléphone', ru='Номер телефона'),
    T('CASH_SUBMIT', en='Submit', de='Senden', it='Invia', es='Enviar', pt='Enviar', ja='送信', zh='提交', fr='Envoyer', ru='Отправить'),
    T('CASH_SUBMITTED', en='Submitted', de='Gesendet', it='Inviato', es='Enviado', pt='Enviado', ja='送信しました', zh='提交成功', fr='Envoyé', ru='Отправлено'),
    T('CASH_CONFIRM', en='OK', de='OK', it='OK', es='Aceptar', pt='OK', ja='OK', zh='确定', fr='OK', ru='ОК'),
    T('CASH_CLOSE', en='Close', de='Schließen', it='Chiudi', es='Cerrar', pt='Fechar', ja='閉じる', zh='关闭', fr='Fermer', ru='Закрыть'),
    T('CASH_CONGRATS', en='Congratulations!', de='Glückwunsch!', it='Complimenti!', es='¡Enhorabuena!', pt='Parabéns!', ja='おめでとう！', zh='恭喜!', fr='Félicitations !', ru='Поздравляем!'),
    T('CASH_YOU_GOT', en='You got a cash red packet', de='Du hast einen roten Geldumschlag bekommen', it='Hai ricevuto una busta rossa in denaro', es='Has recibido un sobre rojo con dinero', pt='Você ganhou um envelope vermelho em dinheiro', ja='現金の紅包をもらいました', zh='您获得了一个现金红包', fr="Tu as reçu une enveloppe rouge d'argent", ru='Вы получили денежный красный конверт'),
    T('CASH_BALANCE', en='Balance: XXX', de='Guthaben: XXX', it='Saldo: XXX', es='Saldo: XXX', pt='Saldo: XXX', ja='残高：XXX', zh='余额：XXX', fr='Solde : XXX', ru='Баланс: XXX'),
    T('CASH_ORDER', en='Order no.: XXX', de='Auftragsnr.: XXX', it='Ordine n.: XXX', es='N.º de pedido: XXX', pt='Pedido nº: XXX', ja='注文番号：XXX', zh='订单号:XXX', fr='N° de commande : XXX', ru='Номер заказа: XXX'),
    T('CASH_DATE', en='Date: XXX', de='Datum: XXX', it='Data: XXX', es='Fecha: XXX', pt='Data: XXX', ja='日付：XXX', zh='日期:XXX', fr='Date : XXX', ru='Дата: XXX'),
    T('CASH_AMOUNT', en='Amount: XXX', de='Betrag: XXX', it='Importo: XXX', es='Importe: XXX', pt='Valor: XXX', ja='金額：XXX', zh='金额:XXX', fr='Montant : XXX', ru='Сумма: XXX'),
    T('CASH_LINKED', en='XXX (linked)', de='XXX (verknüpft)', it='XXX (collegato)', es='XXX (vinculada)', pt='XXX (vinculada)', ja='XXX（連携済み）', zh='XXX（已绑定）', fr='XXX (associé)', ru='XXX (привязан)'),
    T('CASH_ENTER_NAME', en='Please enter your name', de='Bitte gib deinen Namen ein', it='Inserisci il tuo nome', es='Introduce tu nombre', pt='Digite seu nome', ja='氏名を入力してください', zh='请输入姓名', fr='Saisis ton nom', ru='Введите имя'),
    T('CASH_ENTER_ACCOUNT', en='Please enter your Alipay account', de='Bitte gib dein Alipay-Konto ein', it='Inserisci il tuo account Alipay', es='Introduce tu cuenta de Alipay', pt='Digite sua conta Alipay', ja='Alipayアカウントを入力してください', zh='请输入支付宝账号', fr='Saisis ton compte Alipay', ru='Введите аккаунт Alipay'),
    T('CASH_ENTER_PHONE', en='Please enter your phone number', de='Bitte gib deine Telefonnummer ein', it='Inserisci il tuo numero di telefono', es='Introduce tu número de teléfono', pt='Digite seu número de telefone', ja='電話番号を入力してください', zh='请输入手机号', fr='Saisis ton numéro de téléphone', ru='Введите номер телефона'),
    T('CASH_BAD_PHONE', en='Please enter a valid phone number', de='Bitte gib eine gültige Telefonnummer ein', it='Inserisci un numero di telefono valido', es='Introduce un número de teléfono válido', pt='Digite um número de telefone válido', ja='正しい電話番号を入力してください', zh='请输入正确的手机号', fr='Saisis un numéro de téléphone valide', ru='Введите правильный номер телефона'),
    T('CASH_NETWORK_FAILED', en='Network connection failed!', de='Netzwerkverbindung fehlgeschlagen!', it='Connessione di rete non riuscita!', es='¡Falló la conexión de red!', pt='Falha na conexão de rede!', ja='ネットワーク接続に失敗しました！', zh='网络连接失败!', fr='Échec de la connexion réseau !', ru='Ошибка сетевого подключения!'),
    T('CASH_FALL_TIP', en='A fall may bring you a red packet', de='Ein Sturz kann dir einen roten Umschlag bringen', it='Una caduta può portarti una busta rossa', es='Una caída puede darte un sobre rojo', pt='Uma queda pode render um envelope vermelho', ja='落下すると紅包がもらえることがあります', zh='下落时有几率获得红包', fr='Une chute peut te rapporter une enveloppe rouge', ru='Падение может принести красный конверт'),
    T("RECORDS_TITLE", en="Your records", de="Deine Rekorde", it="I tuoi record", es="Tus récords",
      pt="Seus recordes", ja="あなたの記録", zh="我的纪录", fr="Tes records", ru="Ваши рекорды"),
    T("RECORD_LEVEL", en="Level reached", de="Erreichtes Level", it="Livello raggiunto", es="Nivel alcanzado",
      pt="Nível alcançado", ja="到達レベル", zh="到达关卡", fr="Niveau atteint", ru="Достигнутый уровень"),
    T("RECORD_SCORE", en="Best score", de="Bester Punktestand", it="Miglior punteggio", es="Mejor puntuación",
      pt="Melhor pontuação", ja="ベストスコア", zh="最高分", fr="Meilleur score", ru="Лучший счёт"),
    T("RECORD_DEPTH", en="Deepest dig", de="Tiefste Grabung", it="Scavo più profondo", es="Excavación más profunda",
      pt="Escavação mais funda", ja="最深の掘削", zh="最深挖掘", fr="Fouille la plus profonde",
      ru="Глубже всего"),
    T("PRIVACY_TEXT",
      en="Ringfall keeps your progress, settings and purchases in a profile on this computer. "
         "When the game is connected to its server it sends anonymous play events and error reports there, "
         "and, for a cash reward, the name, account and phone number you type into the withdrawal form; "
         "nothing is sent to anyone else or sold. Ads and store purchases are simulated and never charge you. "
         "Delete the profile folder to erase everything the game keeps.",
      de="Ringfall speichert deinen Fortschritt, deine Einstellungen und Käufe in einem Profil auf diesem Computer. "
         "Ist das Spiel mit seinem Server verbunden, sendet es anonyme Spielereignisse und Fehlerberichte dorthin "
         "und für eine Geldbelohnung den Namen, das Konto und die Telefonnummer, die du ins Auszahlungsformular "
         "eingibst; an andere wird nichts gesendet oder verkauft. Werbung und Käufe im Store sind simuliert und "
         "kosten nie etwas. Lösche den Profilordner, um alles zu entfernen, was das Spiel speichert.",
      it="Ringfall conserva progressi, impostazioni e acquisti in un profilo su questo computer. "
         "Quando il gioco è collegato al suo server vi invia eventi di gioco anonimi e segnalazioni di errore "
         "e, per un premio in denaro, il nome, il conto e il numero di telefono che scrivi nel modulo di prelievo; "
         "nulla viene inviato ad altri o venduto. Pubblicità e acquisti nello store sono simulati e non costano "
         "mai nulla. Elimina la cartella del profilo per cancellare tutto ciò che il gioco conserva.",
      es="Ringfall guarda tu progreso, tus ajustes y tus compras en un perfil en este ordenador. "
         "Cuando el juego está conectado a su servidor, le envía eventos de juego anónimos e informes de errores "
         "y, para un premio en efectivo, el nombre, la cuenta y el teléfono que escribes en el formulario de retiro; "
         "no se envía nada a nadie más ni se vende. Los anuncios y las compras de la tienda son simulados y nunca "
         "te cobran. Borra la carpeta del perfil para eliminar todo lo que guarda el juego.",
      pt="Ringfall guarda seu progresso, suas configurações e compras em um perfil neste computador. "
         "Quando o jogo está conectado ao servidor, envia para ele eventos de jogo anônimos e relatórios de erro "
         "e, para um prêmio em dinheiro, o nome, a conta e o telefone que você digita no formulário de saque; "
         "nada é enviado a mais ninguém nem vendido. Anúncios e compras na loja são simulados e nunca cobram "
         "nada. Apague a pasta do perfil para remover tudo o que o jogo guarda.",
      ja="Ringfallは進行状況、設定、購入をこのコンピューター上のプロフィールに保存します。"
         "ゲームがサーバーに接続しているときは、匿名のプレイイベントとエラーレポートをサーバーに送信し、"
         "現金報酬の場合は出金フォームに入力した名前、口座、電話番号を送信します。"
         "ほかの誰にも送信・販売することはありません。広告とストアでの購入は模擬であり、料金は一切かかりません。"
         "プロフィールのフォルダーを削除すると、ゲームが保存したものはすべて消去されます。",
      zh="Ringfall 把你的进度、设置和购买记录保存在这台电脑上的档案中。"
         "游戏连接到服务器时，会向服务器发送匿名的游戏事件和错误报告；领取现金奖励时，"
         "还会发送你在提现表单中填写的姓名、账号和手机号。这些信息不会发给任何其他人，也不会被出售。"
         "广告和商店购买都是模拟的，不会产生任何费用。删除档案文件夹即可清除游戏保存的全部内容。",
      fr="Ringfall garde ta progression, tes réglages et tes achats dans un profil sur cet ordinateur. "
         "Quand le jeu est relié à son serveur, il y envoie des événements de jeu anonymes et des rapports "
         "d'erreur et, pour une récompense en argent, le nom, le compte et le numéro de téléphone saisis dans "
         "le formulaire de retrait ; rien n'est envoyé à personne d'autre ni vendu. Les publicités et les achats "
         "en boutique sont simulés et ne coûtent jamais rien. Supprime le dossier du profil pour effacer tout ce "
         "que le jeu conserve.",
      ru="Ringfall хранит ваш прогресс, настройки и покупки в профиле на этом компьютере. "
         "Когда игра подключена к своему серверу, она отправляет туда анонимные игровые события и отчёты об "
         "ошибках, а для денежной награды — имя, счёт и номер телефона, введённые в форму вывода; "
         "никому больше ничего не передаётся и не продаётся. Реклама и покупки в магазине имитируются и "
         "никогда ничего не стоят. Удалите папку профиля, чтобы стереть всё, что хранит игра."),
]

# Hell stage names and descriptions, keyed by the hell table's English text
# (so a changed table shows its own text until it is translated here).
HELL_STAGES = [
    (1, dict(en="Ember Steps", de="Glutstufen", it="Gradini di brace", es="Escalones de brasa", pt="Degraus de brasa",
             ja="残り火の階段", zh="余烬阶梯", fr="Marches de braise", ru="Тлеющие ступени"),
        dict(en="A warm-up of quick turns", de="Zum Aufwärmen schnelle Drehungen", it="Riscaldamento a giri rapidi",
             es="Calentamiento de giros rápidos", pt="Aquecimento de giros rápidos", ja="素早い回転でウォームアップ",
             zh="快速转动热热身", fr="Échauffement en virages rapides", ru="Разминка на быстрых поворотах")),
    (2, dict(en="Ash Spiral", de="Aschespirale", it="Spirale di cenere", es="Espiral de ceniza", pt="Espiral de cinzas",
             ja="灰の螺旋", zh="灰烬螺旋", fr="Spirale de cendres", ru="Пепельная спираль"),
        dict(en="Keep turning the same way", de="Immer in dieselbe Richtung drehen", it="Gira sempre nello stesso verso",
             es="Sigue girando hacia el mismo lado", pt="Continue girando para o mesmo lado", ja="同じ向きに回し続けよう",
             zh="一直朝同一方向转", fr="Tourne toujours dans le même sens", ru="Крутите всё время в одну сторону")),
    (3, dict(en="Cinder Gate", de="Schlackentor", it="Porta di cenere", es="Puerta de escoria", pt="Portão de escória",
             ja="燃えがらの門", zh="煤渣之门", fr="Porte des scories", ru="Шлаковые врата"),
        dict(en="Gaps that swing left and right", de="Lücken, die nach links und rechts wandern",
             it="Varchi che oscillano a destra e sinistra", es="Huecos que van de izquierda a derecha",
             pt="Vãos que oscilam para os lados", ja="左右に揺れるすき間", zh="左右摆动的缺口",
             fr="Des trous qui vont de gauche à droite", ru="Проёмы качаются влево и вправо")),
    (4, dict(en="Smoke Tower", de="Rauchturm", it="Torre di fumo", es="Torre de humo", pt="Torre de fumaça",
             ja="煙の塔", zh="烟雾之塔", fr="Tour de fumée", ru="Дымная башня"),
        dict(en="Tall and narrow", de="Hoch und schmal", it="Alta e stretta", es="Alta y estrecha", pt="Alta e estreita",
             ja="高くて狭い", zh="又高又窄", fr="Haute et étroite", ru="Высокая и узкая")),
    (5, dict(en="Lava Rings", de="Lavaringe", it="Anelli di lava", es="Anillos de lava", pt="Anéis de lava",
             ja="溶岩の輪", zh="熔岩之环", fr="Anneaux de lave", ru="Лавовые кольца"),
        dict(en="Deadly rims everywhere", de="Überall tödliche Ränder", it="Bordi mortali ovunque",
             es="Bordes mortales por todas partes", pt="Bordas mortais por toda parte", ja="どこも危険な縁だらけ",
             zh="到处都是致命边缘", fr="Des bords mortels partout", ru="Смертельные края повсюду")),
    (6, dict(en="Burning Stair", de="Brennende Treppe", it="Scala ardente", es="Escalera ardiente", pt="Escada em chamas",
             ja="燃える階段", zh="燃烧阶梯", fr="Escalier brûlant", ru="Горящая лестница"),
        dict(en="One slip and it is over", de="Ein Fehltritt und es ist vorbei", it="Un passo falso ed è finita",
             es="Un desliz y se acabó", pt="Um deslize e acabou", ja="一度のミスで終わり", zh="一失足就结束",
             fr="Un faux pas et c'est fini", ru="Одна ошибка, и всё кончено")),
    (7, dict(en="Magma Drop", de="Magmasturz", it="Caduta di magma", es="Caída de magma", pt="Queda de magma",
             ja="マグマ落下", zh="岩浆坠落", fr="Chute de magma", ru="Магмовый обрыв"),
        dict(en="Long falls between narrow gaps", de="Lange Stürze zwischen engen Lücken",
             it="Lunghe cadute tra varchi stretti", es="Caídas largas entre huecos estrechos",
             pt="Quedas longas entre vãos estreitos", ja="狭いすき間の間を長く落下", zh="窄缺口间的长坠落",
             fr="De longues chutes entre des trous étroits", ru="Долгие падения сквозь узкие проёмы")),
    (8, dict(en="Furnace", de="Hochofen", it="Fornace", es="Horno", pt="Fornalha", ja="溶鉱炉", zh="熔炉",
             fr="Fournaise", ru="Горнило"),
        dict(en="Hot all the way down", de="Heiß bis ganz nach unten", it="Caldo fino in fondo",
             es="Caliente hasta el fondo", pt="Quente até o fim", ja="最後まで灼熱", zh="一路火热到底",
             fr="Brûlant jusqu'en bas", ru="Жарко до самого низа")),
    (9, dict(en="Obsidian Maze", de="Obsidianlabyrinth", it="Labirinto di ossidiana", es="Laberinto de obsidiana",
             pt="Labirinto de obsidiana", ja="黒曜石の迷路", zh="黑曜石迷宫", fr="Labyrinthe d'obsidienne",
             ru="Обсидиановый лабиринт"),
        dict(en="Read the tower before you fall", de="Lies den Turm, bevor du fällst",
             it="Studia la torre prima di cadere", es="Lee la torre antes de caer", pt="Leia a torre antes de cair",
             ja="落ちる前に塔を読め", zh="下落前先看清高塔", fr="Lis la tour avant de tomber",
             ru="Изучите башню, прежде чем падать")),
    (10, dict(en="Devil Stairs", de="Teufelstreppe", it="Scale del diavolo", es="Escaleras del diablo",
              pt="Escadas do diabo", ja="悪魔の階段", zh="恶魔阶梯", fr="Escalier du diable", ru="Чёртова лестница"),
         dict(en="The last gift of boosts", de="Das letzte Geschenk an Boosts", it="L'ultimo regalo di potenziamenti",
              es="El último regalo de impulsos", pt="O último presente de impulsos", ja="最後のブースト贈呈",
              zh="最后一份加速礼物", fr="Le dernier cadeau de bonus", ru="Последний подарок ускорений")),
    (11, dict(en="Crimson Core", de="Purpurkern", it="Nucleo cremisi", es="Núcleo carmesí", pt="Núcleo carmesim",
              ja="深紅の核", zh="深红之核", fr="Cœur pourpre", ru="Багровое ядро"),
         dict(en="Few safe plates remain", de="Nur wenige sichere Platten bleiben", it="Restano poche piattaforme sicure",
              es="Quedan pocas plataformas seguras", pt="Restam poucas plataformas seguras", ja="安全な床はわずか",
              zh="安全平台所剩无几", fr="Il reste peu de plateformes sûres", ru="Безопасных плит почти не осталось")),
    (12, dict(en="Hellfire Crown", de="Höllenfeuerkrone", it="Corona di fuoco infernale", es="Corona del infierno",
              pt="Coroa do inferno", ja="業火の王冠", zh="地狱火之冠", fr="Couronne des enfers", ru="Корона адского пламени"),
         dict(en="Only the bravest reach the end", de="Nur die Mutigsten erreichen das Ende",
              it="Solo i più coraggiosi arrivano alla fine", es="Solo los más valientes llegan al final",
              pt="Só os mais corajosos chegam ao fim", ja="最も勇敢な者だけが最後にたどり着く", zh="只有最勇敢的人才能到达终点",
              fr="Seuls les plus braves atteignent la fin", ru="Только самые смелые дойдут до конца")),
]
GAME_TEXTS += [T(name["en"], **name) for _, name, _ in HELL_STAGES]
GAME_TEXTS += [T(desc["en"], **desc) for _, _, desc in HELL_STAGES]

# Skin names and descriptions, keyed by skin index (the skin table names them).
SKINS = [
    (dict(en="Classic", de="Klassiker", it="Classica", es="Clásica", pt="Clássica", ja="クラシック",
          zh="经典", fr="Classique", ru="Классика"),
     dict(en="The trusty ball that started it all.", de="Der treue Ball, mit dem alles begann.",
          it="La fedele palla con cui tutto è iniziato.", es="La pelota de siempre, con la que empezó todo.",
          pt="A bola fiel que deu início a tudo.", ja="すべてはこのボールから始まった。",
          zh="一切从这颗可靠的小球开始。", fr="La balle fidèle par laquelle tout a commencé.",
          ru="Верный мяч, с которого всё началось.")),
    (dict(en="Tennis", de="Tennis", it="Tennis", es="Tenis", pt="Tênis", ja="テニス", zh="网球",
          fr="Tennis", ru="Теннис"),
     dict(en="Fuzzy, bouncy and always in play.", de="Flauschig, sprunghaft und immer im Spiel.",
          it="Morbida, rimbalzante e sempre in gioco.", es="Suave, saltarina y siempre en juego.",
          pt="Felpuda, saltitante e sempre em jogo.", ja="ふわふわで弾む、いつでもインプレー。",
          zh="毛茸茸、弹力足，永远在场上。", fr="Duveteuse, rebondissante et toujours en jeu.",
          ru="Пушистый, прыгучий и всегда в игре.")),
    (dict(en="Football", de="Fußball", it="Calcio", es="Fútbol", pt="Futebol", ja="サッカー", zh="足球",
          fr="Football", ru="Футбол"),
     dict(en="Kick it all the way down the tower!", de="Kick ihn bis ganz nach unten!",
          it="Calciala fino in fondo alla torre!", es="¡Chútala hasta el fondo de la torre!",
          pt="Chute até o pé da torre!", ja="タワーのいちばん下までシュート！", zh="一脚踢到塔底！",
          fr="Shoote jusqu'en bas de la tour !", ru="Пни его до самого низа башни!")),
    (dict(en="Basketball", de="Basketball", it="Basket", es="Baloncesto", pt="Basquete", ja="バスケ",
          zh="篮球", fr="Basket", ru="Баскетбол"),
     dict(en="Swish! Straight through the rings.", de="Swish! Direkt durch die Ringe.",
          it="Swish! Dritta tra gli anelli.", es="¡Zas! Directa entre los anillos.",
          pt="Chuá! Direto pelos anéis.", ja="スパッ！リングを一直線。", zh="唰！直穿圆环。",
          fr="Swish ! Droit à travers les anneaux.", ru="Чисто! Прямо сквозь кольца.")),
    (dict(en="Beach Ball", de="Wasserball", it="Pallone da spiaggia", es="Pelota de playa",
          pt="Bola de praia", ja="ビーチボール", zh="沙滩球", fr="Ballon de plage", ru="Пляжный мяч"),
     dict(en="Summer vibes on every bounce.", de="Sommerfeeling bei jedem Sprung.",
          it="Aria d'estate a ogni rimbalzo.", es="Verano en cada rebote.",
          pt="Clima de verão a cada quique.", ja="弾むたびに夏気分。", zh="每一次弹跳都是夏天的味道。",
          fr="L'été à chaque rebond.", ru="Летнее настроение в каждом прыжке.")),
    (dict(en="Eight Ball", de="Achterball", it="Palla 8", es="Bola 8", pt="Bola 8", ja="エイトボール",
          zh="八号球", fr="Boule 8", ru="Восьмёрка"),
     dict(en="Your lucky shot.", de="Dein Glückstreffer.", it="Il tuo colpo fortunato.",
          es="Tu tiro de la suerte.", pt="Sua tacada de sorte.", ja="幸運の一打。", zh="你的幸运一击。",
          fr="Ton coup de chance.", ru="Твой счастливый удар.")),
    (dict(en="Frank", de="Frank", it="Frank", es="Frank", pt="Frank", ja="フランク", zh="弗兰克",
          fr="Frank", ru="Франк"),
     dict(en="Stitched together and ready to smash.", de="Zusammengenäht und bereit zum Zerschmettern.",
          it="Ricucito e pronto a sfondare.", es="Cosido a trozos y listo para arrasar.",
          pt="Costurado e pronto para esmagar.", ja="つぎはぎボディで粉砕準備OK。",
          zh="缝缝补补，随时准备粉碎一切。", fr="Recousu de partout et prêt à tout casser.",
          ru="Сшит из кусочков и готов крушить.")),
    (dict(en="Vampire", de="Vampir", it="Vampiro", es="Vampiro", pt="Vampiro", ja="ヴァンパイア",
          zh="吸血鬼", fr="Vampire", ru="Вампир"),
     dict(en="Thirsty for the deepest levels.", de="Durstig nach den tiefsten Leveln.",
          it="Assetato dei livelli più profondi.", es="Sediento de los niveles más profundos.",
          pt="Sedento pelos níveis mais profundos.", ja="最深部のレベルに飢えている。",
          zh="渴望最深的关卡。", fr="Assoiffé des niveaux les plus profonds.",
          ru="Жаждет самых глубоких уровней.")),
    (dict(en="Pumpkin", de="Kürbis", it="Zucca", es="Calabaza", pt="Abóbora", ja="パンプキン", zh="南瓜",
          fr="Citrouille", ru="Тыква"),
     dict(en="Spooky season, all year long.", de="Gruselsaison, das ganze Jahr.",
          it="Halloween tutto l'anno.", es="Temporada de sustos todo el año.",
          pt="Clima de Halloween o ano todo.", ja="一年中ハロウィン気分。", zh="全年都是万圣节。",
          fr="Halloween toute l'année.", ru="Хэллоуин круглый год.")),
    (dict(en="Watermelon", de="Wassermelone", it="Anguria", es="Sandía", pt="Melancia", ja="スイカ",
          zh="西瓜", fr="Pastèque", ru="Арбуз"),
     dict(en="Juicy, fresh and full of bounce.", de="Saftig, frisch und voller Schwung.",
          it="Succosa, fresca e piena di slancio.", es="Jugosa, fresca y con mucho rebote.",
          pt="Suculenta, fresquinha e cheia de energia.", ja="みずみずしくて弾力たっぷり。",
          zh="多汁清爽，弹力十足。", fr="Juteuse, fraîche et pleine de rebond.",
          ru="Сочный, свежий и очень прыгучий.")),
    (dict(en="Planet", de="Planet", it="Pianeta", es="Planeta", pt="Planeta", ja="プラネット", zh="星球",
          fr="Planète", ru="Планета"),
     dict(en="A tiny world with a big orbit.", de="Eine kleine Welt mit großer Umlaufbahn.",
          it="Un piccolo mondo con una grande orbita.", es="Un mundo diminuto con una gran órbita.",
          pt="Um mundo pequenino com uma grande órbita.", ja="小さな星の大きな軌道。",
          zh="小小世界，大大轨道。", fr="Un petit monde sur une grande orbite.",
          ru="Маленький мир с большой орбитой.")),
    (dict(en="Moon", de="Mond", it="Luna", es="Luna", pt="Lua", ja="ムーン", zh="月亮", fr="Lune",
          ru="Луна"),
     dict(en="Craters included.", de="Krater inklusive.", it="Crateri inclusi.", es="Cráteres incluidos.",
          pt="Crateras inclusas.", ja="クレーター付き。", zh="自带陨石坑。", fr="Cratères inclus.",
          ru="Кратеры в комплекте.")),
    (dict(en="Sun", de="Sonne", it="Sole", es="Sol", pt="Sol", ja="サン", zh="太阳", fr="Soleil",
          ru="Солнце"),
     dict(en="Hot enough to melt the tower.", de="Heiß genug, um den Turm zu schmelzen.",
          it="Così caldo da sciogliere la torre.", es="Tan caliente que derrite la torre.",
          pt="Quente o bastante para derreter a torre.", ja="タワーも溶かす熱さ。", zh="热到能融化高塔。",
          fr="Assez chaud pour faire fondre la tour.", ru="Такое горячее, что плавит башню.")),
    (dict(en="Smiley", de="Smiley", it="Faccina", es="Sonrisa", pt="Sorriso", ja="スマイル", zh="笑脸",
          fr="Smiley", ru="Смайлик"),
     dict(en="Smiling all the way down.", de="Lächelt bis ganz nach unten.",
          it="Sorride per tutta la discesa.", es="Sonríe durante toda la caída.",
          pt="Sorrindo a descida inteira.", ja="落ちながらもずっと笑顔。", zh="一路笑着往下落。",
          fr="Le sourire jusqu'en bas.", ru="Улыбается всю дорогу вниз.")),
    (dict(en="Donut", de="Donut", it="Ciambella", es="Dónut", pt="Donut", ja="ドーナツ", zh="甜甜圈",
          fr="Donut", ru="Пончик"),
     dict(en="Sweet, round and irresistible.", de="Süß, rund und unwiderstehlich.",
          it="Dolce, rotonda e irresistibile.", es="Dulce, redondo e irresistible.",
          pt="Doce, redondo e irresistível.", ja="甘くて丸くて、やめられない。", zh="香甜圆润，无法抗拒。",
          fr="Sucré, rond et irrésistible.", ru="Сладкий, круглый и неотразимый.")),
    (dict(en="Disco Ball", de="Discokugel", it="Palla da discoteca", es="Bola de discoteca",
          pt="Globo de espelhos", ja="ミラーボール", zh="迪斯科球", fr="Boule à facettes", ru="Диско-шар"),
     dict(en="Brings the party to every layer.", de="Bringt die Party auf jede Ebene.",
          it="Porta la festa su ogni piano.", es="Lleva la fiesta a cada piso.",
          pt="Leva a festa a cada andar.", ja="どの階層もパーティー会場に。", zh="每一层都是派对。",
          fr="La fête à chaque étage.", ru="Устраивает вечеринку на каждом уровне.")),
    (dict(en="Crystal", de="Kristall", it="Cristallo", es="Cristal", pt="Cristal", ja="クリスタル",
          zh="水晶", fr="Cristal", ru="Кристалл"),
     dict(en="Clear, shiny and tough as glass.", de="Klar, glänzend und hart wie Glas.",
          it="Limpido, brillante e duro come il vetro.", es="Transparente, brillante y duro como el vidrio.",
          pt="Transparente, brilhante e duro como vidro.", ja="透き通って輝く、ガラスのような硬さ。",
          zh="晶莹剔透，坚如玻璃。", fr="Limpide, brillant et dur comme le verre.",
          ru="Прозрачный, блестящий и твёрдый, как стекло.")),
    (dict(en="Lava", de="Lava", it="Lava", es="Lava", pt="Lava", ja="マグマ", zh="熔岩", fr="Lave",
          ru="Лава"),
     dict(en="Molten core, cool moves.", de="Glühender Kern, coole Moves.", it="Cuore fuso, mosse da urlo.",
          es="Núcleo fundido, movimientos geniales.", pt="Núcleo derretido, movimentos incríveis.",
          ja="燃える核、クールな動き。", zh="炽热内核，酷炫身手。", fr="Cœur en fusion, style d'enfer.",
          ru="Раскалённое ядро, крутые движения.")),
    (dict(en="Gold", de="Gold", it="Oro", es="Oro", pt="Ouro", ja="ゴールド", zh="黄金", fr="Or",
          ru="Золото"),
     dict(en="Pure gold, pure style.", de="Pures Gold, purer Stil.", it="Oro puro, stile puro.",
          es="Oro puro, puro estilo.", pt="Ouro puro, estilo puro.", ja="純金のスタイル。",
          zh="纯金打造，纯粹风格。", fr="Or pur, style pur.", ru="Чистое золото, чистый стиль.")),
    (dict(en="Rainbow", de="Regenbogen", it="Arcobaleno", es="Arcoíris", pt="Arco-íris", ja="レインボー",
          zh="彩虹", fr="Arc-en-ciel", ru="Радуга"),
     dict(en="Every colour at once.", de="Alle Farben auf einmal.", it="Tutti i colori insieme.",
          es="Todos los colores a la vez.", pt="Todas as cores de uma vez.", ja="すべての色をいっぺんに。",
          zh="所有颜色一次拥有。", fr="Toutes les couleurs à la fois.", ru="Все цвета сразу.")),
]

_NEW = {
    2: (dict(en='Lime', de='Limette', it='Lime', es='Lima', pt='Limão', ja='ライム', zh='青柠', fr='Citron vert', ru='Лайм'),
         dict(en='Fresh, green and full of zest.', de='Frisch, grün und voller Schwung.', it='Fresco, verde e pieno di brio.', es='Fresca, verde y llena de chispa.', pt='Fresca, verde e cheia de energia.', ja='さわやかなグリーンで元気いっぱい。', zh='清新翠绿，活力满满。', fr='Frais, vert et plein de peps.', ru='Свежий, зелёный и полный задора.')),
    3: (dict(en='Ocean', de='Ozean', it='Oceano', es='Océano', pt='Oceano', ja='オーシャン', zh='海洋', fr='Océan', ru='Океан'),
         dict(en='Deep blue and always calm.', de='Tiefblau und immer gelassen.', it='Blu profondo e sempre calmo.', es='Azul profundo y siempre en calma.', pt='Azul profundo e sempre calmo.', ja='深い青、いつも穏やか。', zh='深蓝色，永远平静。', fr='Bleu profond et toujours calme.', ru='Глубокий синий и всегда спокойный.')),
    4: (dict(en='Grape Stripes', de='Traubenstreifen', it="Strisce d'uva", es='Rayas de uva', pt='Listras de uva', ja='グレープストライプ', zh='葡萄条纹', fr='Rayures raisin', ru='Виноградные полосы'),
         dict(en='Two bands of purple, one smooth spin.', de='Zwei lila Bänder, eine glatte Drehung.', it='Due bande viola, un giro fluido.', es='Dos franjas moradas, un giro suave.', pt='Duas faixas roxas, um giro suave.', ja='2本の紫のライン、なめらかな回転。', zh='两道紫色条纹，旋转顺滑。', fr='Deux bandes violettes, une rotation fluide.', ru='Две фиолетовые полосы, плавное вращение.')),
    5: (dict(en='Mint Stripes', de='Minzstreifen', it='Strisce di menta', es='Rayas de menta', pt='Listras de menta', ja='ミントストライプ', zh='薄荷条纹', fr='Rayures menthe', ru='Мятные полосы'),
         dict(en='Cool stripes for a cool head.', de='Kühle Streifen für einen kühlen Kopf.', it='Strisce fresche per una testa fredda.', es='Rayas frescas para una mente fría.', pt='Listras frescas para uma mente fria.', ja='クールな頭にクールなストライプ。', zh='清凉条纹，冷静头脑。', fr='Des rayures fraîches pour garder la tête froide.', ru='Прохладные полосы для холодной головы.')),
    10: (dict(en='Star', de='Stern', it='Stella', es='Estrella', pt='Estrela', ja='スター', zh='星星', fr='Étoile', ru='Звезда'),
         dict(en='A bright star on a blue night.', de='Ein heller Stern in blauer Nacht.', it='Una stella luminosa in una notte blu.', es='Una estrella brillante en una noche azul.', pt='Uma estrela brilhante numa noite azul.', ja='青い夜に輝く星。', zh='蓝色夜空中的明亮星星。', fr='Une étoile brillante dans une nuit bleue.', ru='Яркая звезда в синей ночи.')),
    11: (dict(en='Comet', de='Komet', it='Cometa', es='Cometa', pt='Cometa', ja='コメット', zh='彗星', fr='Comète', ru='Комета'),
         dict(en='A blazing star that never stops falling.', de='Ein glühender Stern, der nie aufhört zu fallen.', it='Una stella infuocata che non smette mai di cadere.', es='Una estrella ardiente que nunca deja de caer.', pt='Uma estrela ardente que nunca para de cair.', ja='落ち続ける燃える星。', zh='永不停止坠落的炽热之星。', fr='Une étoile ardente qui ne cesse de tomber.', ru='Пылающая звезда, которая падает без конца.')),
    17: (dict(en='Chill', de='Entspannt', it='Rilassato', es='Tranquilo', pt='Tranquilo', ja='クール', zh='淡定', fr='Cool', ru='Спокойствие'),
         dict(en='Keeps smiling, even on the hardest levels.', de='Lächelt weiter, selbst auf den schwersten Levels.', it='Sorride anche nei livelli più difficili.', es='Sigue sonriendo, incluso en los niveles más difíciles.', pt='Continua sorrindo, mesmo nos níveis mais difíceis.', ja='一番難しいレベルでも笑顔のまま。', zh='即使在最难的关卡也保持微笑。', fr='Garde le sourire, même aux niveaux les plus durs.', ru='Улыбается даже на самых трудных уровнях.')),
    18: (dict(en='Lollipop', de='Lutscher', it='Lecca-lecca', es='Piruleta', pt='Pirulito', ja='ロリポップ', zh='棒棒糖', fr='Sucette', ru='Леденец'),
         dict(en='A sweet swirl of pink.', de='Ein süßer rosa Wirbel.', it='Un dolce vortice rosa.', es='Un dulce remolino rosa.', pt='Um doce redemoinho rosa.', ja='ピンクの甘いうずまき。', zh='甜甜的粉色漩涡。', fr='Un doux tourbillon rose.', ru='Сладкий розовый завиток.')),
    19: (dict(en='Jungle Swirl', de='Dschungelwirbel', it='Vortice giungla', es='Remolino selvático', pt='Redemoinho da selva', ja='ジャングルスワール', zh='丛林漩涡', fr='Tourbillon jungle', ru='Вихрь джунглей'),
         dict(en='Green spirals that make the tower dizzy.', de='Grüne Spiralen, die den Turm schwindlig machen.', it='Spirali verdi che fanno girare la testa alla torre.', es='Espirales verdes que marean a la torre.', pt='Espirais verdes que deixam a torre tonta.', ja='塔の目が回る緑のうずまき。', zh='让高塔头晕的绿色螺旋。', fr='Des spirales vertes qui donnent le tournis à la tour.', ru='Зелёные спирали, от которых у башни кружится голова.')),
}


# Each skin's name fits its look (skin_looks.cpp and the sprite generator):
# the entries above are picked by the look they describe, the rest are new.
_WRITTEN = SKINS
SKINS = []
for _id in range(20):
    if _id in {0: 0, 1: 12, 6: 6, 7: 7, 8: 8, 9: 9, 12: 5, 13: 4, 14: 10, 15: 14, 16: 13}:
        SKINS.append(_WRITTEN[{0: 0, 1: 12, 6: 6, 7: 7, 8: 8, 9: 9, 12: 5, 13: 4, 14: 10, 15: 14, 16: 13}[_id]])
    else:
        SKINS.append(_NEW[_id])

# Texts for the labels of the scene's panels (their `textID`s).
LABEL_TEXTS = [
    T("TAP_TO_PLAY", en="Tap to play", de="Tippen zum Spielen", it="Tocca per giocare", es="Toca para jugar",
      pt="Toque para jogar", ja="タップしてスタート", zh="点击开始", fr="Touche pour jouer",
      ru="Нажми, чтобы играть"),
    T("SWIPE_TO_TURN", en="Swipe to turn the tower", de="Wische, um den Turm zu drehen",
      it="Scorri per ruotare la torre", es="Desliza para girar la torre", pt="Deslize para girar a torre",
      ja="スワイプでタワーを回そう", zh="滑动旋转高塔", fr="Glisse pour faire tourner la tour",
      ru="Проведи пальцем, чтобы вращать башню"),
    T("SETTINGS", en="Settings", de="Einstellungen", it="Impostazioni", es="Ajustes", pt="Configurações",
      ja="設定", zh="设置", fr="Paramètres", ru="Настройки"),
    T("SOUND", en="Sound", de="Ton", it="Suono", es="Sonido", pt="Som", ja="サウンド", zh="音效", fr="Son",
      ru="Звук"),
    T("MUSIC", en="Music", de="Musik", it="Musica", es="Música", pt="Música", ja="音楽", zh="音乐",
      fr="Musique", ru="Музыка"),
    T("VIBRATION", en="Vibration", de="Vibration", it="Vibrazione", es="Vibración", pt="Vibração",
      ja="振動", zh="振动", fr="Vibrations", ru="Вибрация"),
    T("TURN_SENSITIVITY", en="Turn sensitivity", de="Drehempfindlichkeit", it="Sensibilità rotazione",
      es="Sensibilidad de giro", pt="Sensibilidade do giro", ja="回転の感度", zh="旋转灵敏度",
      fr="Sensibilité de rotation", ru="Чувствительность поворота"),
    T("PAUSED", en="Paused", de="Pausiert", it="In pausa", es="En pausa", pt="Pausado", ja="一時停止中",
      zh="已暂停", fr="Pause", ru="Пауза"),
    T("CONTINUE", en="Continue", de="Weiter", it="Continua", es="Continuar", pt="Continuar", ja="続ける",
      zh="继续", fr="Continuer", ru="Продолжить"),
    T("HOME", en="Home", de="Menü", it="Menu", es="Inicio", pt="Início", ja="ホーム", zh="主页",
      fr="Accueil", ru="В меню"),
    T("RESTART", en="Restart", de="Neustart", it="Ricomincia", es="Reiniciar", pt="Reiniciar",
      ja="リスタート", zh="重新开始", fr="Recommencer", ru="Заново"),
    T("REVIVE", en="Revive", de="Wiederbeleben", it="Rinasci", es="Revivir", pt="Reviver", ja="復活",
      zh="复活", fr="Revivre", ru="Возродиться"),
    T("NO_THANKS", en="No, thanks", de="Nein, danke", it="No, grazie", es="No, gracias",
      pt="Não, obrigado", ja="いいえ、結構です", zh="不用了，谢谢", fr="Non merci", ru="Нет, спасибо"),
    T("GAME_OVER", en="Game over", de="Spiel vorbei", it="Partita finita", es="Fin del juego",
      pt="Fim de jogo", ja="ゲームオーバー", zh="游戏结束", fr="Partie terminée", ru="Игра окончена"),
    T("LEVEL_COMPLETE", en="Level complete!", de="Level geschafft!", it="Livello completato!",
      es="¡Nivel completado!", pt="Nível concluído!", ja="レベルクリア！", zh="过关！",
      fr="Niveau terminé !", ru="Уровень пройден!"),
    T("PERCENT_COMPLETED", en="XXX% completed", de="XXX % geschafft", it="XXX% completato",
      es="XXX % completado", pt="XXX% concluído", ja="XXX%クリア", zh="已完成XXX%", fr="XXX % terminé",
      ru="Пройдено XXX%"),
    T("NEXT", en="Next", de="Weiter", it="Avanti", es="Siguiente", pt="Próximo", ja="次へ", zh="下一关",
      fr="Suivant", ru="Далее"),
    T("SKINS", en="Skins", de="Skins", it="Skin", es="Aspectos", pt="Skins", ja="スキン", zh="皮肤",
      fr="Skins", ru="Скины"),
    T("NEW_SKIN", en="New skin!", de="Neuer Skin!", it="Nuova skin!", es="¡Nuevo aspecto!", pt="Nova skin!",
      ja="新しいスキン！", zh="新皮肤！", fr="Nouveau skin !", ru="Новый скин!"),
    T("TRY_IT", en="Try it", de="Ausprobieren", it="Provala", es="Probar", pt="Experimentar",
      ja="試してみる", zh="试用", fr="Essayer", ru="Попробовать"),
    T("HELL_MODE", en="Hell mode", de="Höllenmodus", it="Modalità inferno", es="Modo infierno",
      pt="Modo inferno", ja="ヘルモード", zh="地狱模式", fr="Mode enfer", ru="Адский режим"),
    T("HELL_STAGE", en="Stage XXX of YYY", de="Stufe XXX von YYY", it="Livello XXX di YYY",
      es="Fase XXX de YYY", pt="Fase XXX de YYY", ja="ステージ XXX / YYY", zh="第XXX关（共YYY关）",
      fr="Étape XXX sur YYY", ru="Этап XXX из YYY"),
    T("HELL_TICKET_COST", en="Each try costs <<1 ticket>>", de="Jeder Versuch kostet <<1 Ticket>>",
      it="Ogni tentativo costa <<1 biglietto>>", es="Cada intento cuesta <<1 boleto>>",
      pt="Cada tentativa custa <<1 ingresso>>", ja="挑戦ごとに<<チケット1枚>>を消費",
      zh="每次挑战消耗<<1张门票>>", fr="Chaque essai coûte <<1 ticket>>",
      ru="Каждая попытка стоит <<1 билет>>"),
    T("WATCH_VIDEO", en="Watch video", de="Video ansehen", it="Guarda il video", es="Ver vídeo",
      pt="Assistir vídeo", ja="動画を見る", zh="看视频", fr="Regarder la vidéo", ru="Смотреть видео"),
    T("NO_ADS", en="No ads", de="Keine Werbung", it="Niente pubblicità", es="Sin anuncios",
      pt="Sem anúncios", ja="広告なし", zh="去广告", fr="Sans pub", ru="Без рекламы"),
    T("LEADERBOARD", en="Leaderboard", de="Bestenliste", it="Classifica", es="Clasificación",
      pt="Classificação", ja="ランキング", zh="排行榜", fr="Classement", ru="Таблица лидеров"),
    T("PRIVACY_POLICY", en="Privacy policy", de="Datenschutzerklärung", it="Informativa sulla privacy",
      es="Política de privacidad", pt="Política de privacidade", ja="プライバシーポリシー", zh="隐私政策",
      fr="Politique de confidentialité", ru="Политика конфиденциальности"),
    T("LOADING", en="Loading…", de="Wird geladen …", it="Caricamento…", es="Cargando…",
      pt="Carregando…", ja="読み込み中…", zh="加载中…", fr="Chargement…", ru="Загрузка…"),
    T("CLOSE", en="Close", de="Schließen", it="Chiudi", es="Cerrar", pt="Fechar", ja="閉じる", zh="关闭",
      fr="Fermer", ru="Закрыть"),
    T("OK", en="OK", de="OK", it="OK", es="Aceptar", pt="OK", ja="OK", zh="确定", fr="OK", ru="ОК"),
    T("LEVEL_X", en="Level XXX", de="Level XXX", it="Livello XXX", es="Nivel XXX", pt="Nível XXX",
      ja="レベル XXX", zh="第XXX关", fr="Niveau XXX", ru="Уровень XXX"),
    T("NO_AD_AVAILABLE", en="No video available right now", de="Gerade ist kein Video verfügbar",
      it="Nessun video disponibile al momento", es="No hay ningún vídeo disponible ahora",
      pt="Nenhum vídeo disponível agora", ja="今は動画がありません", zh="暂时没有可播放的视频",
      fr="Aucune vidéo disponible pour le moment", ru="Сейчас нет доступного видео"),
    T("NOT_ENOUGH_REVIVE", en="Not enough revive hearts", de="Nicht genug Wiederbelebungsherzen",
      it="Cuori di rinascita insufficienti", es="No tienes suficientes corazones", pt="Corações insuficientes",
      ja="復活ハートが足りません", zh="复活币不足", fr="Pas assez de cœurs de résurrection",
      ru="Не хватает сердец возрождения"),
    T("NOT_ENOUGH", en="Not enough to pay for it", de="Dafür reicht es nicht", it="Non basta per pagarlo",
      es="No te alcanza para pagarlo", pt="Não é suficiente para pagar", ja="支払いが足りません", zh="余额不足",
      fr="Pas assez pour payer", ru="Недостаточно средств"),
    T("NOT_FOR_SALE", en="Not available in this version", de="In dieser Version nicht erhältlich",
      it="Non disponibile in questa versione", es="No disponible en esta versión", pt="Indisponível nesta versão",
      ja="このバージョンでは購入できません", zh="此版本暂不支持购买", fr="Indisponible dans cette version",
      ru="Недоступно в этой версии"),
    T("PURCHASED", en="Purchased!", de="Gekauft!", it="Acquistato!", es="¡Comprado!", pt="Comprado!",
      ja="購入しました！", zh="购买成功！", fr="Acheté !", ru="Куплено!"),
    T("BUNDLE", en="Bundle", de="Paket", it="Pacchetto", es="Paquete", pt="Pacote", ja="セット", zh="礼包",
      fr="Pack", ru="Набор"),
    T("FREE_REVIVE_MONEY", en="Free: XXX hearts", de="Gratis: XXX Herzen", it="Gratis: XXX cuori",
      es="Gratis: XXX corazones", pt="Grátis: XXX corações", ja="無料：ハートXXX個", zh="免费领XXX复活币",
      fr="Gratuit : XXX cœurs", ru="Бесплатно: XXX сердца"),
    T("DAILY_REWARDS", en="Daily", de="Täglich", it="Giornaliero", es="Diario", pt="Diário", ja="毎日", zh="每日奖励",
      fr="Quotidien", ru="Награды"),
    T("AGREE_PRIVACY", en="I agree to the privacy policy", de="Ich stimme der Datenschutzerklärung zu",
      it="Accetto l'informativa sulla privacy", es="Acepto la política de privacidad",
      pt="Aceito a política de privacidade", ja="プライバシーポリシーに同意します", zh="我已阅读并同意隐私政策",
      fr="J'accepte la politique de confidentialité", ru="Я принимаю политику конфиденциальности"),
    T("GIFTS", en="Gifts", de="Geschenke", it="Regali", es="Regalos", pt="Presentes", ja="ギフト", zh="礼包",
      fr="Cadeaux", ru="Подарки"),
    T("CHECK_SKINS", en="Claim level skins", de="Level-Skins holen", it="Ritira skin dei livelli",
      es="Reclamar aspectos", pt="Resgatar skins", ja="レベルスキンを受け取る", zh="领取关卡皮肤",
      fr="Récupérer les skins", ru="Забрать скины"),
    T("GET_FREE", en="Get free", de="Gratis holen", it="Prendi gratis", es="Gratis", pt="Pegar grátis",
      ja="無料で受け取る", zh="免费领取", fr="Gratuit", ru="Бесплатно"),
    T("LIMITED_OFFER", en="Limited offer", de="Zeitangebot", it="Offerta limitata", es="Oferta limitada",
      pt="Oferta limitada", ja="期間限定", zh="限时优惠", fr="Offre limitée", ru="Акция"),
    T("TODAY", en="Today", de="Heute", it="Oggi", es="Hoy", pt="Hoje", ja="今日", zh="今天", fr="Aujourd'hui",
      ru="Сегодня"),
    T("ON", en="On", de="An", it="Sì", es="Sí", pt="Sim", ja="オン", zh="开", fr="Oui", ru="Вкл"),
    T("OFF", en="Off", de="Aus", it="No", es="No", pt="Não", ja="オフ", zh="关", fr="Non", ru="Выкл"),
    T("LANGUAGE", en="Language", de="Sprache", it="Lingua", es="Idioma", pt="Idioma", ja="言語", zh="语言",
      fr="Langue", ru="Язык"),
    T("REVIVE_QUESTION", en="Continue from here?", de="Hier weitermachen?", it="Continuare da qui?",
      es="¿Seguir desde aquí?", pt="Continuar daqui?", ja="ここから続ける？", zh="原地复活？",
      fr="Continuer d'ici ?", ru="Продолжить отсюда?"),
    T("REVIVE_GUIDE", en="So close! Tap to revive here", de="So knapp! Tippe, um hier weiterzumachen",
      it="Quasi! Tocca per rinascere qui", es="¡Casi! Toca para revivir aquí", pt="Quase! Toque para reviver aqui",
      ja="おしい！タップしてここから復活", zh="就差一点！点击原地复活", fr="Si près ! Touche pour revivre ici",
      ru="Почти! Нажми, чтобы возродиться здесь"),
    T("SKIN_TRIAL", en="Trying it on! Unlock it to keep it.", de="Zum Ausprobieren! Schalte ihn frei, um ihn zu behalten.",
      it="In prova! Sbloccala per tenerla.", es="¡De prueba! Desbloquéalo para quedártelo.",
      pt="Só para testar! Desbloqueie para ficar com ela.", ja="おためし中！解放すると自分のものに。",
      zh="试穿中！解锁后即可永久拥有。", fr="Essai en cours ! Débloque-le pour le garder.",
      ru="Примерка! Открой скин, чтобы оставить его."),
    T("STAMINA", en="Stamina", de="Ausdauer", it="Energia", es="Energía", pt="Energia", ja="スタミナ", zh="体力",
      fr="Énergie", ru="Энергия"),
    T("COINS", en="Coins", de="Münzen", it="Monete", es="Monedas", pt="Moedas", ja="コイン", zh="金币",
      fr="Pièces", ru="Монеты"),
    T("REVIVE_MONEY", en="Revive hearts", de="Wiederbelebungsherzen", it="Cuori di rinascita",
      es="Corazones de revivir", pt="Corações de reviver", ja="復活ハート", zh="复活币", fr="Cœurs de résurrection",
      ru="Сердца возрождения"),
]

# The shop's ribbon, the VIP offer and its store sheet, the free-video bundles.
OFFER_TEXTS = [
    T("COMING_SOON", en="More skins soon!", de="Bald mehr Skins!", it="Altre skin presto!",
      es="¡Pronto más aspectos!", pt="Mais skins em breve!", ja="新スキン近日登場！", zh="更多皮肤即将上线！",
      fr="D'autres skins bientôt !", ru="Скоро новые скины!"),
    T("VIP", en="VIP", de="VIP", it="VIP", es="VIP", pt="VIP", ja="VIP", zh="VIP", fr="VIP", ru="VIP"),
    T("VIP_TITLE", en="VIP membership", de="VIP-Mitgliedschaft", it="Abbonamento VIP", es="Membresía VIP",
      pt="Assinatura VIP", ja="VIPメンバーシップ", zh="VIP会员", fr="Statut VIP", ru="VIP-статус"),
    T("VIP_PERKS", en="A golden VIP badge on your home screen, kept for good.",
      de="Ein goldenes VIP-Abzeichen auf deinem Startbildschirm, für immer.",
      it="Un distintivo VIP dorato nella schermata iniziale, per sempre.",
      es="Una insignia VIP dorada en tu pantalla de inicio, para siempre.",
      pt="Um selo VIP dourado na sua tela inicial, para sempre.",
      ja="ホーム画面に金色のVIPバッジ。ずっと残ります。", zh="主界面永久显示金色VIP徽章。",
      fr="Un badge VIP doré sur ton écran d'accueil, pour toujours.",
      ru="Золотой значок VIP на главном экране — навсегда."),
    T("VIP_BUY", en="Buy for $XXX", de="Für XXX $ kaufen", it="Acquista per XXX $", es="Comprar por XXX $",
      pt="Comprar por US$ XXX", ja="XXXドルで購入", zh="XXX美元购买", fr="Acheter pour XXX $",
      ru="Купить за XXX $"),
    T("STORE_SIMULATED", en="Simulated store: no money is charged on this computer.",
      de="Simulierter Store: Auf diesem Computer wird kein Geld abgebucht.",
      it="Negozio simulato: su questo computer non viene addebitato denaro.",
      es="Tienda simulada: en este ordenador no se cobra dinero.",
      pt="Loja simulada: nenhum valor é cobrado neste computador.",
      ja="模擬ストア：このパソコンでは料金はかかりません。", zh="模拟商店：在这台电脑上不会扣费。",
      fr="Boutique simulée : aucun argent n'est débité sur cet ordinateur.",
      ru="Тестовый магазин: на этом компьютере деньги не списываются."),
    T("VIDEOS_WATCHED", en="Videos watched: XXX/YYY", de="Videos gesehen: XXX/YYY", it="Video guardati: XXX/YYY",
      es="Vídeos vistos: XXX/YYY", pt="Vídeos assistidos: XXX/YYY", ja="視聴した動画：XXX/YYY",
      zh="已观看视频：XXX/YYY", fr="Vidéos regardées : XXX/YYY", ru="Просмотрено видео: XXX/YYY"),
    T("REWARD_RECEIVED", en="Reward received!", de="Belohnung erhalten!", it="Ricompensa ricevuta!",
      es="¡Recompensa recibida!", pt="Recompensa recebida!", ja="ごほうびを受け取りました！", zh="奖励已到账！",
      fr="Récompense reçue !", ru="Награда получена!"),
]

# The two-group tables: labels of the cash-reward panels, by key.
LANG_TEXTS = [
    ("RP_TITLE", "Cash red packet", "现金红包"),
    ("RP_OPEN", "Open", "开"),
    ("RP_WATCH_TO_OPEN", "Watch a video to open", "看视频领取"),
    ("RP_CLOSE", "Close", "关闭"),
    ("RP_BALANCE", "Balance", "余额"),
    ("RP_WITHDRAW", "Withdraw", "提现"),
    ("RP_RECORD", "Withdrawal records", "提现记录"),
    ("RP_FILL_INFO", "Withdrawal details", "填写提现信息"),
    ("RP_NAME", "Name", "姓名"),
    ("RP_ACCOUNT", "Alipay account", "支付宝账号"),
    ("RP_PHONE", "Phone number", "手机号"),
    ("RP_SUBMIT", "Submit", "提交"),
    ("RP_SUBMITTED", "Request submitted", "提交成功"),
    ("RP_NOT_ENOUGH", "Your balance is not enough to withdraw yet", "余额不足，暂时无法提现"),
    ("RP_ORDER_ID", "Order ID", "订单号"),
    ("RP_DATE", "Date", "日期"),
    ("RP_AMOUNT", "Amount", "金额"),
]
LANG_FONTS = {"cn": "", "en": "new"}


def all_texts():
    rows = list(GAME_TEXTS)
    for i, (name, desc) in enumerate(SKINS):
        rows.append(("SKIN_NAME_%d" % i, name))
        rows.append(("SKIN_DESC_%d" % i, desc))
    rows.extend(LABEL_TEXTS)
    rows.extend(OFFER_TEXTS)
    return rows


def markers(text):
    return (text.count("XXX"), text.count("YYY"), text.count("<<"), text.count(">>"))


def validate(rows):
    errors = []
    seen = set()
    for key, texts in rows:
        if key in seen:
            errors.append("%s: repeated key" % key)
        seen.add(key)
        if set(texts) != set(LANGS):
            errors.append("%s: languages %s" % (key, sorted(set(LANGS) ^ set(texts))))
            continue
        for lang in LANGS:
            text = texts[lang]
            if not text or text != text.strip():
                errors.append("%s/%s: empty or padded text" % (key, lang))
            if any(c in text for c in "\"\r\n"):
                errors.append("%s/%s: quote or line break in text" % (key, lang))
            if markers(text) != markers(texts["en"]):
                errors.append("%s/%s: placeholders or markers differ from English" % (key, lang))
    for key, en, cn in LANG_TEXTS:
        if not en or not cn or key in seen:
            errors.append("%s: bad two-group entry" % key)
        seen.add(key)
    return errors


def csv_field(text):
    return '"%s"' % text if "," in text else text


def localization_csv(rows):
    lines = [",".join(["key"] + LANGS)]
    for key, texts in rows:
        lines.append(",".join([csv_field(key)] + [csv_field(texts[lang]) for lang in LANGS]))
    return "\n".join(lines) + "\n"


def lang_json(group):
    column = 1 if group == "en" else 2
    items = [{"key": entry[0], "value": entry[column]} for entry in LANG_TEXTS]
    doc = {"fontPath": LANG_FONTS[group], "items": items}
    return json.dumps(doc, ensure_ascii=False, indent=2) + "\n"


def outputs():
    rows = all_texts()
    errors = validate(rows)
    if errors:
        sys.exit("gen_localization: bad translations:\n  " + "\n  ".join(errors))
    return {
        os.path.join(RESOURCES, "Localization.csv"): localization_csv(rows),
        os.path.join(RESOURCES, "Lang", "cn.json"): lang_json("cn"),
        os.path.join(RESOURCES, "Lang", "en.json"): lang_json("en"),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    args = parser.parse_args()
    stale = []
    for path, text in outputs().items():
        data = text.encode("utf-8")
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("out of date (run tools/gen_localization.py):", *[os.path.relpath(p, ROOT) for p in stale],
              sep="\n  ")
        return 1
    if args.check:
        print("localization tables agree with tools/gen_localization.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
