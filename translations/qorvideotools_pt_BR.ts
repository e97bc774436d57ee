<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>KeptStreams</name>
    <message>
        <source>the cover picture was left out</source>
        <translation>a imagem de capa ficou de fora</translation>
    </message>
    <message>
        <source>1 attached file was left out</source>
        <translation>1 arquivo anexo ficou de fora</translation>
    </message>
    <message>
        <source>%1 attached files were left out</source>
        <translation>%1 arquivos anexos ficaram de fora</translation>
    </message>
    <message>
        <source>the chapters were left out</source>
        <translation>os capítulos ficaram de fora</translation>
    </message>
    <message>
        <source>the second video stream was left out</source>
        <translation>a segunda faixa de vídeo ficou de fora</translation>
    </message>
    <message>
        <source>%1 more video streams were left out</source>
        <translation>mais %1 faixas de vídeo ficaram de fora</translation>
    </message>
    <message>
        <source>1 data stream (timecode, GPS) was left out</source>
        <translation>1 faixa de dados (timecode, GPS) ficou de fora</translation>
    </message>
    <message>
        <source>%1 data streams (timecode, GPS) were left out</source>
        <translation>%1 faixas de dados (timecode, GPS) ficaram de fora</translation>
    </message>
</context>
<context>
    <name>qor::AppEnvironment</name>
    <message>
        <source>every name tried is taken</source>
        <translation>todos os nomes tentados já estão em uso</translation>
    </message>
    <message>
        <source>Cannot create a work folder in %1: %2</source>
        <translation>Não foi possível criar uma pasta de trabalho em %1: %2</translation>
    </message>
</context>
<context>
    <name>qor::Banner</name>
    <message>
        <source>Remove noise  ·  Add a watermark  ·  Join videos</source>
        <translation>Remova ruído  ·  Coloque marca d&apos;água  ·  Junte vídeos</translation>
    </message>
</context>
<context>
    <name>qor::CommandLog</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
</context>
<context>
    <name>qor::CommonOptionsPanel</name>
    <message>
        <source> Common options </source>
        <translation> Opções comuns </translation>
    </message>
    <message>
        <source>Preset (faster or slower process?)</source>
        <translation>Predefinição (processo mais rápido ou mais lento?)</translation>
    </message>
    <message>
        <source>Resize video</source>
        <translation>Redimensionar vídeo</translation>
    </message>
    <message>
        <source>Force libx264</source>
        <translation>Forçar libx264</translation>
    </message>
    <message>
        <source>Quality setting:</source>
        <translation>Qualidade:</translation>
    </message>
    <message>
        <source>Left: best video; higher size</source>
        <translation>Esquerda: melhor vídeo; arquivo maior</translation>
    </message>
    <message>
        <source>Right: worst video; smaller size</source>
        <translation>Direita: pior vídeo; arquivo menor</translation>
    </message>
    <message>
        <source>Reset all settings</source>
        <translation>Restaurar todas as opções</translation>
    </message>
    <message>
        <source>Check new version...</source>
        <translation>Ver se há nova versão...</translation>
    </message>
</context>
<context>
    <name>qor::ConsoleWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Stop the running job?</source>
        <translation>Parar o trabalho em andamento?</translation>
    </message>
</context>
<context>
    <name>qor::ContainerCodecs</name>
    <message>
        <source>&quot;%1&quot; has no extension: add one, such as .mp4, to say what kind of file to write.</source>
        <translation>&quot;%1&quot; não tem extensão: coloque uma, como .mp4, para dizer que tipo de arquivo gravar.</translation>
    </message>
    <message>
        <source>Cannot write %1 files: choose .mp4, .mkv, .mov, .webm or .avi.</source>
        <translation>Não é possível gravar arquivos %1: escolha .mp4, .mkv, .mov, .webm ou .avi.</translation>
    </message>
    <message>
        <source>%1 files cannot hold H.264, which &quot;Force libx264&quot; asks for; they hold %2 pictures. Clear &quot;Force libx264&quot;, or choose .mp4 or .mkv.</source>
        <translation>Arquivos %1 não aceitam H.264, que &quot;Forçar libx264&quot; pede; eles aceitam imagem %2. Desmarque &quot;Forçar libx264&quot; ou escolha .mp4 ou .mkv.</translation>
    </message>
</context>
<context>
    <name>qor::FfmpegProgress</name>
    <message>
        <source>Step %1 of %2 · %3% · %4 left</source>
        <translation>Etapa %1 de %2 · %3% · faltam %4</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Etapa %1 de %2</translation>
    </message>
    <message>
        <source>Step %1 of %2 · %3%</source>
        <translation>Etapa %1 de %2 · %3%</translation>
    </message>
</context>
<context>
    <name>qor::Job</name>
    <message>
        <source>Reading %1...</source>
        <translation>Lendo %1...</translation>
    </message>
    <message>
        <source>Reading %1 failed: ffprobe gave no answer within %2 s.</source>
        <translation>A leitura de %1 falhou: o ffprobe não respondeu em %2 s.</translation>
    </message>
</context>
<context>
    <name>qor::JobHost</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 já existe. Substituir?</translation>
    </message>
    <message>
        <source>%1 could not be started: %2. Check that it may be run.</source>
        <translation>Não foi possível iniciar %1: %2. Verifique se ele pode ser executado.</translation>
    </message>
    <message>
        <source>Failed to execute %1 : %2</source>
        <translation>Falha ao executar %1 : %2</translation>
    </message>
</context>
<context>
    <name>qor::JobProgressView</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>qor::Jobs</name>
    <message>
        <source>%1 ends in a dot or a blank, which Windows drops from file names. Rename the file.</source>
        <translation>%1 termina em ponto ou espaço, que o Windows tira dos nomes de arquivo. Renomeie o arquivo.</translation>
    </message>
    <message>
        <source>The destination %1 ends in a dot or a blank, which Windows drops from file names. Choose another name.</source>
        <translation>O destino %1 termina em ponto ou espaço, que o Windows tira dos nomes de arquivo. Escolha outro nome.</translation>
    </message>
    <message>
        <source>ffprobe could not be found (%1). It comes with ffmpeg: put ffprobe.exe in the ffmpeg\bin folder beside the program. Without it no result can be checked, so no job starts.</source>
        <translation>O ffprobe não foi encontrado (%1). Ele vem com o ffmpeg: coloque o ffprobe.exe na pasta ffmpeg\bin ao lado do programa. Sem ele nenhum resultado pode ser conferido, então nenhum trabalho começa.</translation>
    </message>
    <message>
        <source>cannot give the result the rights of %1: %2</source>
        <translation>não foi possível dar ao resultado as permissões de %1: %2</translation>
    </message>
    <message>
        <source>cannot read the result: %1.</source>
        <translation>não foi possível ler o resultado: %1.</translation>
    </message>
    <message>
        <source>not enough room on the disk to replace %1.</source>
        <translation>não há espaço no disco para substituir %1.</translation>
    </message>
    <message>
        <source>cannot replace %1: %2.</source>
        <translation>não foi possível substituir %1: %2.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 não é um arquivo.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 não existe.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 é uma pasta, não um arquivo.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 é um dispositivo, não um arquivo.</translation>
    </message>
    <message>
        <source>%1 is a pipe (FIFO), not a file.</source>
        <translation>%1 é um pipe (FIFO), não um arquivo.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a file.</source>
        <translation>%1 é um socket, não um arquivo.</translation>
    </message>
    <message>
        <source>ffprobe could not be found (%1). It comes with ffmpeg: on Debian or Ubuntu, install it with &quot;sudo apt install ffmpeg&quot;, or put ffprobe beside ffmpeg. Without it no result can be checked, so no job starts.</source>
        <translation>O ffprobe não foi encontrado (%1). Ele vem com o ffmpeg: no Debian ou Ubuntu, instale com &quot;sudo apt install ffmpeg&quot;, ou coloque o ffprobe ao lado do ffmpeg. Sem ele nenhum resultado pode ser conferido, então nenhum trabalho começa.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 falhou: %2</translation>
    </message>
    <message>
        <source>the output file was not written.</source>
        <translation>o arquivo de saída não foi gravado.</translation>
    </message>
    <message>
        <source>Joining videos...</source>
        <translation>Juntando vídeos...</translation>
    </message>
    <message>
        <source>the clips together</source>
        <translation>os clipes juntos</translation>
    </message>
    <message>
        <source>Adding watermark...</source>
        <translation>Colocando a marca d&apos;água...</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Pronto!</translation>
    </message>
    <message>
        <source>Done! (%1)</source>
        <translation>Pronto! (%1)</translation>
    </message>
    <message>
        <source>only the first sound track fits in %1 files</source>
        <translation>só a primeira faixa de som cabe em arquivos %1</translation>
    </message>
    <message>
        <source>the subtitles do not fit in %1 files</source>
        <translation>as legendas não cabem em arquivos %1</translation>
    </message>
    <message>
        <source>the subtitles are left out: a clip&apos;s length is unknown</source>
        <translation>as legendas ficaram de fora: a duração de um clipe é desconhecida</translation>
    </message>
    <message>
        <source>subtitles made of pictures are left out</source>
        <translation>legendas feitas de imagens ficaram de fora</translation>
    </message>
    <message>
        <source>Reading subtitles...</source>
        <translation>Lendo as legendas...</translation>
    </message>
    <message>
        <source>%1 of %2 clips brought to %3x%4, %5 fps</source>
        <translation>%1 de %2 clipes ajustados para %3x%4, %5 fps</translation>
    </message>
    <message>
        <source>sound brought to %1</source>
        <translation>som ajustado para %1</translation>
    </message>
    <message>
        <source>silence for %1</source>
        <translation>silêncio para %1</translation>
    </message>
    <message>
        <source>clip without sound</source>
        <translation>clipe sem som</translation>
    </message>
    <message>
        <source>clips without sound</source>
        <translation>clipes sem som</translation>
    </message>
    <message>
        <source>a black picture for %1</source>
        <translation>imagem preta para %1</translation>
    </message>
    <message>
        <source>clip without one</source>
        <translation>clipe sem imagem</translation>
    </message>
    <message>
        <source>clips without one</source>
        <translation>clipes sem imagem</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Cannot join: </source>
        <translation>Não é possível juntar: </translation>
    </message>
    <message>
        <source>there are no videos to join.</source>
        <translation>não há vídeos para juntar.</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>não foi possível ler %1 (%2).</translation>
    </message>
    <message>
        <source>%1 holds no picture and no sound.</source>
        <translation>%1 não tem imagem nem som.</translation>
    </message>
    <message>
        <source>the length of %1 is unknown.</source>
        <translation>a duração de %1 é desconhecida.</translation>
    </message>
    <message>
        <source>none of the clips holds a picture.</source>
        <translation>nenhum dos clipes tem imagem.</translation>
    </message>
    <message>
        <source>the size &quot;%1&quot; is not understood, the clips keep their size</source>
        <translation>o tamanho &quot;%1&quot; não foi entendido, os clipes mantêm o tamanho deles</translation>
    </message>
    <message>
        <source>no lossless join: </source>
        <translation>sem junção sem perdas: </translation>
    </message>
    <message>
        <source>a watermark is asked for</source>
        <translation>foi pedida uma marca d&apos;água</translation>
    </message>
    <message>
        <source>a resize is asked for</source>
        <translation>foi pedido um redimensionamento</translation>
    </message>
    <message>
        <source>the name of %1 holds a line break</source>
        <translation>o nome de %1 tem uma quebra de linha</translation>
    </message>
    <message>
        <source>%1 files cannot hold the clips&apos; %2 as it is</source>
        <translation>arquivos %1 não aceitam o %2 dos clipes como está</translation>
    </message>
    <message>
        <source>the clips hold different streams</source>
        <translation>os clipes têm fluxos diferentes</translation>
    </message>
    <message>
        <source>the clips use different codecs</source>
        <translation>os clipes usam codecs diferentes</translation>
    </message>
    <message>
        <source>the clips differ in size</source>
        <translation>os clipes têm tamanhos diferentes</translation>
    </message>
    <message>
        <source>the clips differ in pixel shape</source>
        <translation>os clipes têm formatos de pixel diferentes</translation>
    </message>
    <message>
        <source>the clips are turned differently</source>
        <translation>os clipes estão girados de formas diferentes</translation>
    </message>
    <message>
        <source>the clips differ in frame rate</source>
        <translation>os clipes têm taxas de quadros diferentes</translation>
    </message>
    <message>
        <source>the clips differ in picture format</source>
        <translation>os clipes têm formatos de imagem diferentes</translation>
    </message>
    <message>
        <source>the clips differ in sound format</source>
        <translation>os clipes têm formatos de som diferentes</translation>
    </message>
    <message>
        <source>joined without re-encoding</source>
        <translation>juntado sem recodificar</translation>
    </message>
    <message>
        <source>the other sound tracks could not be kept in %1</source>
        <translation>as outras faixas de som não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>the subtitles could not be kept in %1</source>
        <translation>as legendas não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>the text subtitles could not be kept in %1</source>
        <translation>as legendas de texto não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>the picture subtitles could not be kept in %1</source>
        <translation>as legendas em imagem não puderam ser mantidas em %1</translation>
    </message>
    <message>
        <source>Extracting audio...</source>
        <translation>Extraindo o áudio...</translation>
    </message>
    <message>
        <source>Gererating sample...</source>
        <translation>Gerando a amostra...</translation>
    </message>
    <message>
        <source>Generating profile...</source>
        <translation>Gerando o perfil...</translation>
    </message>
    <message>
        <source>Cleaning audio...</source>
        <translation>Limpando o áudio...</translation>
    </message>
    <message>
        <source>Encoding audio...</source>
        <translation>Codificando o áudio...</translation>
    </message>
    <message>
        <source>Generating sample...</source>
        <translation>Gerando a amostra...</translation>
    </message>
    <message>
        <source>Joining audio + video...</source>
        <translation>Juntando áudio + vídeo...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no sound to clean.</source>
        <translation>&quot;%1&quot; não tem som para limpar.</translation>
    </message>
    <message>
        <source>the recording</source>
        <translation>a gravação</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>a pasta %1 não existe.</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>não é possível gravar em %1: %2</translation>
    </message>
    <message>
        <source>there is no result to save.</source>
        <translation>não há resultado para salvar.</translation>
    </message>
    <message>
        <source>cannot replace %1 (error %2).</source>
        <translation>não foi possível substituir %1 (erro %2).</translation>
    </message>
    <message>
        <source>%1 cannot hold its %2 picture as it is</source>
        <translation>%1 não aceita a imagem %2 como ela está</translation>
    </message>
    <message>
        <source>the picture was re-encoded: </source>
        <translation>a imagem foi recodificada: </translation>
    </message>
    <message>
        <source>the result cannot be read%1. Is the disk full?</source>
        <translation>não foi possível ler o resultado%1. O disco está cheio?</translation>
    </message>
    <message>
        <source>the result has no picture.</source>
        <translation>o resultado não tem imagem.</translation>
    </message>
    <message>
        <source>the result has no sound.</source>
        <translation>o resultado não tem som.</translation>
    </message>
    <message>
        <source>the result&apos;s length cannot be read. Is the disk full?</source>
        <translation>não foi possível ler a duração do resultado. O disco está cheio?</translation>
    </message>
    <message>
        <source>the result is %1 long, %2 %3.</source>
        <translation>o resultado tem %1, e %2 tem %3.</translation>
    </message>
    <message>
        <source> Is the disk full?</source>
        <translation> O disco está cheio?</translation>
    </message>
    <message>
        <source>The destination is the same file as an input: %1. Choose another destination.</source>
        <translation>O destino é o mesmo arquivo de uma entrada: %1. Escolha outro destino.</translation>
    </message>
    <message>
        <source>The destination is in this program&apos;s work folder: %1. Choose another destination.</source>
        <translation>O destino fica na pasta de trabalho deste programa: %1. Escolha outro destino.</translation>
    </message>
    <message>
        <source>Generating video...</source>
        <translation>Gerando o vídeo...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a still picture, not a video. Choose a video file.</source>
        <translation>&quot;%1&quot; é uma imagem parada, não um vídeo. Escolha um arquivo de vídeo.</translation>
    </message>
    <message>
        <source>the video</source>
        <translation>o vídeo</translation>
    </message>
    <message>
        <source>it is to be resized</source>
        <translation>ela vai ser redimensionada</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconhecida</translation>
    </message>
    <message>
        <source>The destination %1 is a folder. Choose a file as the destination.</source>
        <translation>O destino %1 é uma pasta. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is a device. Choose a file as the destination.</source>
        <translation>O destino %1 é um dispositivo. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is a pipe (FIFO). Choose a file as the destination.</source>
        <translation>O destino %1 é um pipe (FIFO). Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is a socket. Choose a file as the destination.</source>
        <translation>O destino %1 é um socket. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>The destination %1 is no plain file. Choose a file as the destination.</source>
        <translation>O destino %1 não é um arquivo comum. Escolha um arquivo como destino.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>picture joined without re-encoding, sound encoded again to stay in step</source>
        <translation>imagem juntada sem recodificar, som codificado de novo para ficar sincronizado</translation>
    </message>
    <message>
        <source>Reading %1 failed: ffmpeg gave no answer within %2 s.</source>
        <translation>A leitura de %1 falhou: o ffmpeg não respondeu em %2 s.</translation>
    </message>
    <message>
        <source>%1 of %2 clips deinterlaced</source>
        <translation>%1 de %2 clipes desentrelaçados</translation>
    </message>
    <message>
        <source>the interlaced picture was deinterlaced</source>
        <translation>a imagem entrelaçada foi desentrelaçada</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>estéreo</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>%1 kHz %2</source>
        <translation>%1 kHz %2</translation>
    </message>
</context>
<context>
    <name>qor::JoinJob</name>
    <message>
        <source>Reading the clips...</source>
        <translation>Lendo os vídeos...</translation>
    </message>
</context>
<context>
    <name>qor::JoinPage</name>
    <message>
        <source>You can join video files to a single video without opening a video editor!</source>
        <translation>Junte vários vídeos em um só, sem abrir um editor de vídeo!</translation>
    </message>
    <message>
        <source>Just add the videos and click to save the new...</source>
        <translation>É só adicionar os vídeos e clicar para salvar o novo...</translation>
    </message>
    <message>
        <source>Different sizes can be mixed: each clip is fitted to the first one.</source>
        <translation>Pode misturar tamanhos: cada clipe é ajustado ao primeiro.</translation>
    </message>
    <message>
        <source>Add videos...</source>
        <translation>Adicionar vídeos...</translation>
    </message>
    <message>
        <source>Join to single video</source>
        <translation>Juntar em um só vídeo</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Limpar a lista</translation>
    </message>
    <message>
        <source>Add a watermark to the joined video (this will be done automatically in a seperate step)</source>
        <translation>Colocar marca d&apos;água no vídeo juntado (isso é feito automaticamente, em uma etapa separada)</translation>
    </message>
    <message>
        <source>The image is laid as set under &quot;Placement&quot; on the Watermark page.</source>
        <translation>A imagem é colocada como definido em &quot;Posição da marca&quot; na página Marca d&apos;água.</translation>
    </message>
    <message>
        <source>Watermark to add: (please use an alpha PNG with the same dimensions of the video file)</source>
        <translation>Marca d&apos;água: (use um PNG com transparência do mesmo tamanho do vídeo)</translation>
    </message>
    <message>
        <source>Load image...</source>
        <translation>Abrir imagem...</translation>
    </message>
    <message>
        <source>Clips that differ in size, frame rate or sound are fitted to the first clip.</source>
        <translation>Clipes com tamanho, taxa de quadros ou som diferentes são ajustados ao primeiro.</translation>
    </message>
    <message>
        <source>CHANGE THE FILENAME HERE FOR JOINED VIDEO.mp4</source>
        <translation>MUDE AQUI O NOME DO VIDEO JUNTADO.mp4</translation>
    </message>
    <message>
        <source>Keep the original quality when the clips match (no re-encoding)</source>
        <translation>Manter a qualidade original quando os clipes combinam (sem recodificar)</translation>
    </message>
</context>
<context>
    <name>qor::JoinVideoList</name>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
</context>
<context>
    <name>qor::MainWindow</name>
    <message>
        <source>Using temp dir: %1</source>
        <translation>Pasta temporária: %1</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Marca d&apos;água</translation>
    </message>
    <message>
        <source>Join videos</source>
        <translation>Juntar vídeos</translation>
    </message>
    <message>
        <source>Noise Removal</source>
        <translation>Remoção de ruído</translation>
    </message>
    <message>
        <source>User interface: the Qor Video Tools team // Backend: FFmpeg and Sox</source>
        <translation>Interface: a equipe do Qor Video Tools // Motor: FFmpeg e Sox</translation>
    </message>
    <message>
        <source>Progress, cancel and joining are here now. More will come if the crowdfunding campaign succeeds!</source>
        <translation>Progresso, cancelar e juntar vídeos já estão aqui. Virá mais se a campanha de financiamento coletivo der certo!</translation>
    </message>
    <message>
        <source>Enable experimental features</source>
        <translation>Ativar recursos experimentais</translation>
    </message>
    <message>
        <source>Open temporary directory...</source>
        <translation>Abrir a pasta temporária...</translation>
    </message>
    <message>
        <source>No web browser could be opened. The page is at:

%1</source>
        <translation>Nenhum navegador pôde ser aberto. A página está em:

%1</translation>
    </message>
    <message>
        <source>Experimental features activated</source>
        <translation>Recursos experimentais ativados</translation>
    </message>
    <message>
        <source>Current development options are enabled for this session. They may not work well in this version. Those function will be working in next versions of Qor Video Tools. Please donate if you believe these functions will be useful!</source>
        <translation>As opções em desenvolvimento estão ativadas nesta sessão. Elas podem não funcionar bem nesta versão e vão funcionar nas próximas versões do Qor Video Tools. Faça uma doação se você acha que esses recursos vão ser úteis!</translation>
    </message>
    <message>
        <source>A job is still running. Stop it and close the program?</source>
        <translation>Um trabalho ainda está em andamento. Parar e fechar o programa?</translation>
    </message>
    <message>
        <source>BR: Agora também em português!
O programa fala português quando
o sistema está em português.</source>
        <translation>EN: Now in English too!
The program speaks English when
the system is in another language.</translation>
    </message>
</context>
<context>
    <name>qor::MediaProbe</name>
    <message>
        <source>ffprobe could not read it</source>
        <translation>o ffprobe não conseguiu ler</translation>
    </message>
    <message>
        <source>it holds no streams</source>
        <translation>ele não tem fluxos</translation>
    </message>
</context>
<context>
    <name>qor::MediaProber</name>
    <message>
        <source>ffprobe gave no answer within %1 s about %2</source>
        <translation>o ffprobe não respondeu em %1 s sobre %2</translation>
    </message>
</context>
<context>
    <name>qor::NoiseExtras</name>
    <message>
        <source>Keep the original picture (no re-encoding)</source>
        <translation>Manter a imagem original (sem recodificar)</translation>
    </message>
    <message>
        <source>Use it</source>
        <translation>Usar</translation>
    </message>
</context>
<context>
    <name>qor::NoiseFinder</name>
    <message>
        <source>No steady noise-only stretch found.</source>
        <translation>Nenhum trecho só de ruído constante foi encontrado.</translation>
    </message>
    <message>
        <source>Noise-only stretch found: %1–%2 (%3 dB)</source>
        <translation>Trecho só de ruído encontrado: %1–%2 (%3 dB)</translation>
    </message>
</context>
<context>
    <name>qor::NoisePage</name>
    <message>
        <source>This tool removes noise from audio/video using ffmpeg and sox.</source>
        <translation>Esta ferramenta remove ruído de áudio/vídeo usando ffmpeg e sox.</translation>
    </message>
    <message>
        <source>Don&apos;t have an expensive microphone? Use this tool instead!</source>
        <translation>Não tem um microfone caro? Use esta ferramenta!</translation>
    </message>
    <message>
        <source>Source file (any audio or video supported by ffmpeg)</source>
        <translation>Arquivo de origem (qualquer áudio ou vídeo que o ffmpeg aceite)</translation>
    </message>
    <message>
        <source>Open file...</source>
        <translation>Abrir arquivo...</translation>
    </message>
    <message>
        <source>Destination file (change extension for conversion)</source>
        <translation>Arquivo de destino (mude a extensão para converter)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Delete temporary files once finished (recommended)</source>
        <translation>Apagar os arquivos temporários no final (recomendado)</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Tipo de arquivo:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Select the interval where there are only noise for profile generation:</source>
        <translation>Escolha o intervalo em que só há ruído, para gerar o perfil:</translation>
    </message>
    <message>
        <source>Noise start time:</source>
        <translation>Início do ruído:</translation>
    </message>
    <message>
        <source>Noise end time:</source>
        <translation>Fim do ruído:</translation>
    </message>
    <message>
        <source>Removal value:</source>
        <translation>Valor da remoção:</translation>
    </message>
    <message>
        <source>Remove noise!</source>
        <translation>Remover ruído!</translation>
    </message>
    <message>
        <source>Every common sound format works too: MP3, WAV, M4A, AAC, OGG, OPUS, FLAC...</source>
        <translation>Todos os formatos de som comuns também funcionam: MP3, WAV, M4A, AAC, OGG, OPUS, FLAC...</translation>
    </message>
    <message>
        <source>The sound stays in step with the picture; other sound tracks and subtitles are kept.</source>
        <translation>O som continua sincronizado com a imagem; outras faixas de som e legendas são mantidas.</translation>
    </message>
    <message>
        <source>Not sure where the noise is? Try &quot;Find the noise&quot; and &quot;Preview&quot; below.</source>
        <translation>Não sabe onde está o ruído? Experimente &quot;Achar o ruído&quot; e &quot;Ouvir prévia&quot; abaixo.</translation>
    </message>
    <message>
        <source>Video and audio files both work. A video&apos;s picture is encoded with the options at the right, or kept.</source>
        <translation>Funciona com arquivos de vídeo e de áudio. A imagem de um vídeo é codificada com as opções à direita, ou mantida como está.</translation>
    </message>
</context>
<context>
    <name>qor::NoisePreview</name>
    <message>
        <source>Cutting the noise sample…</source>
        <translation>Cortando a amostra de ruído…</translation>
    </message>
    <message>
        <source>Building the noise profile…</source>
        <translation>Montando o perfil do ruído…</translation>
    </message>
    <message>
        <source>Cutting the seconds to preview…</source>
        <translation>Cortando os segundos da prévia…</translation>
    </message>
    <message>
        <source>Cleaning the preview…</source>
        <translation>Limpando a prévia…</translation>
    </message>
    <message>
        <source>Nothing of the recording follows the noise stretch to preview.</source>
        <translation>Não há nada da gravação depois do trecho de ruído para a prévia.</translation>
    </message>
    <message>
        <source>The preview could not be made: </source>
        <translation>Não foi possível fazer a prévia: </translation>
    </message>
</context>
<context>
    <name>qor::NoiseStretch</name>
    <message>
        <source>The noise stretch %1 is silent: it holds no noise to take a profile of. Mark a stretch where only the noise can be heard.</source>
        <translation>O trecho de ruído %1 está em silêncio: não há ruído para tirar um perfil. Marque um trecho em que só se ouça o ruído.</translation>
    </message>
    <message>
        <source>The noise stretch %1 is %2 dB quieter than the pauses in the recording: it holds no noise to take a profile of. Mark a stretch where only the noise can be heard.</source>
        <translation>O trecho de ruído %1 está %2 dB mais baixo que as pausas da gravação: não há ruído para tirar um perfil. Marque um trecho em que só se ouça o ruído.</translation>
    </message>
    <message>
        <source>The noise end time (%1) must come after the noise start time (%2).</source>
        <translation>O fim do ruído (%1) precisa vir depois do início do ruído (%2).</translation>
    </message>
    <message>
        <source>The noise stretch %1–%2 lies outside the recording (%3 long).</source>
        <translation>O trecho de ruído %1–%2 fica fora da gravação (que tem %3).</translation>
    </message>
    <message>
        <source>Type the noise start time.</source>
        <translation>Digite o início do ruído.</translation>
    </message>
    <message>
        <source>Type the noise end time.</source>
        <translation>Digite o fim do ruído.</translation>
    </message>
    <message>
        <source>The noise start time cannot be negative.</source>
        <translation>O início do ruído não pode ser negativo.</translation>
    </message>
    <message>
        <source>The noise end time cannot be negative.</source>
        <translation>O fim do ruído não pode ser negativo.</translation>
    </message>
    <message>
        <source>The noise start time “%1” is not a time: type it as 00:01:05.5 or in seconds, as 65.5.</source>
        <translation>O início do ruído “%1” não é um tempo: digite como 00:01:05.5 ou em segundos, como 65.5.</translation>
    </message>
    <message>
        <source>The noise end time “%1” is not a time: type it as 00:01:05.5 or in seconds, as 65.5.</source>
        <translation>O fim do ruído “%1” não é um tempo: digite como 00:01:05.5 ou em segundos, como 65.5.</translation>
    </message>
</context>
<context>
    <name>qor::NoiseStrip</name>
    <message>
        <source>The preview could not be played: ffplay is missing. It comes with ffmpeg: put ffplay.exe in the ffmpeg\bin folder beside the program.</source>
        <translation>Não foi possível tocar a prévia: falta o ffplay. Ele vem com o ffmpeg: coloque o ffplay.exe na pasta ffmpeg\bin ao lado do programa.</translation>
    </message>
    <message>
        <source>Find the noise</source>
        <translation>Achar o ruído</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Ouvir prévia</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>The preview was stopped.</source>
        <translation>A prévia foi interrompida.</translation>
    </message>
    <message>
        <source>Looking for the noise…</source>
        <translation>Procurando o ruído…</translation>
    </message>
    <message>
        <source>The removal value must be a number from 0 to 1.</source>
        <translation>O valor da remoção precisa ser um número de 0 a 1.</translation>
    </message>
    <message>
        <source>The preview has played.</source>
        <translation>A prévia terminou.</translation>
    </message>
    <message>
        <source>Playing the preview...</source>
        <translation>Tocando a prévia...</translation>
    </message>
    <message>
        <source>The preview could not be played: no sound device could be opened. Is the sound on?</source>
        <translation>Não foi possível tocar a prévia: nenhum dispositivo de som pôde ser aberto. O som está ligado?</translation>
    </message>
    <message>
        <source>The preview could not be played: ffplay is missing. On Debian or Ubuntu it comes with ffmpeg: sudo apt install ffmpeg.</source>
        <translation>Não foi possível tocar a prévia: falta o ffplay. No Debian ou Ubuntu ele vem com o ffmpeg: sudo apt install ffmpeg.</translation>
    </message>
    <message>
        <source>The preview could not be played (%1).</source>
        <translation>Não foi possível tocar a prévia (%1).</translation>
    </message>
</context>
<context>
    <name>qor::OutputContainer</name>
    <message>
        <source>this kind of file</source>
        <translation>este tipo de arquivo</translation>
    </message>
    <message>
        <source>Theora or VP8</source>
        <translation>Theora ou VP8</translation>
    </message>
    <message>
        <source>VP8, VP9 or AV1</source>
        <translation>VP8, VP9 ou AV1</translation>
    </message>
    <message>
        <source>MPEG-1 or MPEG-2</source>
        <translation>MPEG-1 ou MPEG-2</translation>
    </message>
</context>
<context>
    <name>qor::PageContext</name>
    <message>
        <source>PNG images (*.png)|*.png|All files (*)|*</source>
        <translation>Imagens PNG (*.png)|*.png|Todos os arquivos (*)|*</translation>
    </message>
</context>
<context>
    <name>qor::PlainMessages</name>
    <message>
        <source>%1 is missing. Put %2 in the %3 folder beside the program.</source>
        <translation>Falta o %1. Coloque o %2 na pasta %3 ao lado do programa.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged or was never finished (a recording cut off?). Try another copy of it.</source>
        <translation>&quot;%1&quot; está danificado ou nunca foi terminado (uma gravação interrompida?). Tente outra cópia dele.</translation>
    </message>
    <message>
        <source>The file is damaged or was never finished (a recording cut off?). Try another copy of it.</source>
        <translation>O arquivo está danificado ou nunca foi terminado (uma gravação interrompida?). Tente outra cópia dele.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a video or sound file. Choose a media file.</source>
        <translation>&quot;%1&quot; não é um arquivo de vídeo nem de som. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>The file is not a video or sound file. Choose a media file.</source>
        <translation>O arquivo não é de vídeo nem de som. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file sox can read. Choose a media file.</source>
        <translation>&quot;%1&quot; não é um arquivo de som que o sox consiga ler. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>The file is not a sound file sox can read. Choose a media file.</source>
        <translation>O arquivo não é de som que o sox consiga ler. Escolha um arquivo de mídia.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not there any more. Was it moved, renamed or deleted? Choose it again.</source>
        <translation>&quot;%1&quot; não está mais lá. Foi movido, renomeado ou apagado? Escolha de novo.</translation>
    </message>
    <message>
        <source>A file is not there any more. Was it moved, renamed or deleted? Choose it again.</source>
        <translation>Um arquivo não está mais lá. Foi movido, renomeado ou apagado? Escolha de novo.</translation>
    </message>
    <message>
        <source>You are not allowed to use &quot;%1&quot;. Check its permissions, or save to a folder of your own.</source>
        <translation>Você não tem permissão para usar &quot;%1&quot;. Confira as permissões ou salve em uma pasta sua.</translation>
    </message>
    <message>
        <source>A file or folder may not be used. Check its permissions, or save to a folder of your own.</source>
        <translation>Um arquivo ou pasta não pode ser usado. Confira as permissões ou salve em uma pasta sua.</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; could not be written. Free some room, or save to another disk.</source>
        <translation>O disco está cheio: não foi possível gravar &quot;%1&quot;. Libere espaço ou salve em outro disco.</translation>
    </message>
    <message>
        <source>The disk is full. Free some room, or save to another disk.</source>
        <translation>O disco está cheio. Libere espaço ou salve em outro disco.</translation>
    </message>
    <message>
        <source>%1 could not be started (%2). Check that it may be run.</source>
        <translation>Não foi possível iniciar o %1 (%2). Verifique se ele pode ser executado.</translation>
    </message>
    <message>
        <source>%1 is missing. On Debian or Ubuntu: sudo apt install %2. Or put it beside the program, as %3.</source>
        <translation>Falta o %1. No Debian ou Ubuntu: sudo apt install %2. Ou coloque-o ao lado do programa, como %3.</translation>
    </message>
</context>
<context>
    <name>qor::PlannedFeaturesPage</name>
    <message>
        <source>Ready now, free for everyone:
- Remove noise from audio and video
- Add a watermark to a video
- Join several clips into one video
- A progress indicator and a cancel button

Planned, free for everyone:
- Save every frame of a video as pictures
- An easy video size reducer

Pronto, grátis para todos:
- Remover ruído de áudio e vídeo
- Colocar marca d&apos;água em um vídeo
- Juntar vários clipes em um só vídeo
- Indicador de progresso e botão para cancelar

Planejado, grátis para todos:
- Salvar todos os quadros de um vídeo como imagens
- Um redutor de tamanho de vídeo fácil</source>
        <translation>Ready now, free for everyone:
- Remove noise from audio and video
- Add a watermark to a video
- Join several clips into one video
- A progress indicator and a cancel button

Planned, free for everyone:
- Save every frame of a video as pictures
- An easy video size reducer

Pronto, grátis para todos:
- Remover ruído de áudio e vídeo
- Colocar marca d&apos;água em um vídeo
- Juntar vários clipes em um só vídeo
- Indicador de progresso e botão para cancelar

Planejado, grátis para todos:
- Salvar todos os quadros de um vídeo como imagens
- Um redutor de tamanho de vídeo fácil</translation>
    </message>
    <message>
        <source>Only if the crowdfunding campaign brings support:
- A friendlier interface with simpler options
- A version for Mac OS X
- Perhaps a screen recorder with sound

Somente se a campanha de financiamento coletivo trouxer apoio:
- Uma interface mais amigável, com opções mais simples
- Uma versão para Mac OS X
- Talvez um gravador de tela com som</source>
        <translation>Only if the crowdfunding campaign brings support:
- A friendlier interface with simpler options
- A version for Mac OS X
- Perhaps a screen recorder with sound

Somente se a campanha de financiamento coletivo trouxer apoio:
- Uma interface mais amigável, com opções mais simples
- Uma versão para Mac OS X
- Talvez um gravador de tela com som</translation>
    </message>
</context>
<context>
    <name>qor::RemovalSuggestion</name>
    <message>
        <source>Suggested for this recording: no cleaning (speech %1 dB above the noise: cleaning would take more of the voice than of the noise)</source>
        <translation>Sugerido para esta gravação: não limpar (fala %1 dB acima do ruído: a limpeza tiraria mais da voz do que do ruído)</translation>
    </message>
    <message>
        <source>speech %1 dB below the noise</source>
        <translation>fala %1 dB abaixo do ruído</translation>
    </message>
    <message>
        <source>speech %1 dB above the noise</source>
        <translation>fala %1 dB acima do ruído</translation>
    </message>
    <message>
        <source>Suggested for this recording: %1 (%2)</source>
        <translation>Sugerido para esta gravação: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>qor::ResultBar</name>
    <message>
        <source>Show in folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Details...</source>
        <translation>Detalhes...</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Salvo: %1</translation>
    </message>
</context>
<context>
    <name>qor::SoundPlayer</name>
    <message>
        <source>ffplay could not be started (%1).</source>
        <translation>Não foi possível iniciar o ffplay (%1).</translation>
    </message>
    <message>
        <source>ffplay could not play the preview.</source>
        <translation>O ffplay não conseguiu tocar a prévia.</translation>
    </message>
    <message>
        <source>ffplay could not play the preview: %1</source>
        <translation>O ffplay não conseguiu tocar a prévia: %1</translation>
    </message>
</context>
<context>
    <name>qor::StatusLine</name>
    <message>
        <source> Please DO NOT CLOSE this window! Press Q in the black screen to cancel.</source>
        <translation> NÃO FECHE esta janela! Aperte Q na tela preta para cancelar.</translation>
    </message>
</context>
<context>
    <name>qor::ToolRun</name>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Não foi possível iniciar %1: %2</translation>
    </message>
    <message>
        <source>%1 ended successfully.</source>
        <translation>%1 terminou com sucesso.</translation>
    </message>
    <message>
        <source>%1 ended with exit code %2.</source>
        <translation>%1 terminou com o código de saída %2.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 travou.</translation>
    </message>
    <message>
        <source>%1 was cancelled.</source>
        <translation>%1 foi cancelado.</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPage</name>
    <message>
        <source>This function adds a watermark to your entire video.</source>
        <translation>Esta função coloca uma marca d&apos;água no vídeo inteiro.</translation>
    </message>
    <message>
        <source>Protect your work, show your brand... With a watermark!</source>
        <translation>Proteja seu trabalho, mostre sua marca... Com uma marca d&apos;água!</translation>
    </message>
    <message>
        <source>Original video file:</source>
        <translation>Vídeo original:</translation>
    </message>
    <message>
        <source>Open file...</source>
        <translation>Abrir arquivo...</translation>
    </message>
    <message>
        <source>Save new video as:</source>
        <translation>Salvar o novo vídeo como:</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Watermark to add: (please use an alpha PNG with the same dimensions of the video file)</source>
        <translation>Marca d&apos;água: (use um PNG com transparência do mesmo tamanho do vídeo)</translation>
    </message>
    <message>
        <source>Load image...</source>
        <translation>Abrir imagem...</translation>
    </message>
    <message>
        <source>Create watermarked video!</source>
        <translation>Criar vídeo com marca d&apos;água!</translation>
    </message>
    <message>
        <source>DEV. VERSION WARNING: WORK IN PROGRESS</source>
        <translation>AVISO DE VERSÃO DE DESENVOLVIMENTO: EM ANDAMENTO</translation>
    </message>
    <message>
        <source>THE FINAL FILE SIZE MAYBE HIGHER THAN INPUT. TRY TO CHANGE QUALITY SETTING A LITTLE BIT.</source>
        <translation>O ARQUIVO FINAL PODE FICAR MAIOR QUE O ORIGINAL. TENTE MUDAR UM POUCO A QUALIDADE.</translation>
    </message>
    <message>
        <source>INSTEAD OF DEFAULT, SELEC PRESET &quot;SLOW&quot; AND QUALITY ABOVE 23.</source>
        <translation>EM VEZ DO PADRÃO, ESCOLHA A PREDEFINIÇÃO &quot;SLOW&quot; E QUALIDADE ACIMA DE 23.</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPlacement</name>
    <message>
        <source>Top left</source>
        <translation>Em cima, à esquerda</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>Em cima, no centro</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Em cima, à direita</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>No meio, à esquerda</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>No centro</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>No meio, à direita</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Embaixo, à esquerda</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>Embaixo, no centro</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Embaixo, à direita</translation>
    </message>
    <message>
        <source>Cannot add the watermark: %1 is not a picture ffmpeg can read%2</source>
        <translation>Não é possível colocar a marca d&apos;água: %1 não é uma imagem que o ffmpeg consiga ler%2</translation>
    </message>
    <message>
        <source>Cannot add the watermark: %1 is not a picture ffmpeg can read.</source>
        <translation>Não é possível colocar a marca d&apos;água: %1 não é uma imagem que o ffmpeg consiga ler.</translation>
    </message>
    <message>
        <source>The image is larger than the video: only part of it will show. Choose a size to fit it.</source>
        <translation>A imagem é maior que o vídeo: só uma parte dela vai aparecer. Escolha um tamanho que caiba.</translation>
    </message>
    <message>
        <source>The image is larger than the video: only its top-left part will show. Choose a size to fit it.</source>
        <translation>A imagem é maior que o vídeo: só o canto de cima à esquerda vai aparecer. Escolha um tamanho que caiba.</translation>
    </message>
    <message>
        <source>The image has no transparency and covers more than a quarter of the picture: it will hide that part of the video. Choose a smaller size or a lower opacity to see through it.</source>
        <translation>A imagem não tem transparência e cobre mais de um quarto da imagem do vídeo: ela vai esconder essa parte. Escolha um tamanho menor ou uma opacidade menor para ver através dela.</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPlacementBox</name>
    <message>
        <source>Where the image goes: a corner, the middle of an edge or the centre.</source>
        <translation>Onde a imagem fica: um canto, o meio de uma borda ou o centro.</translation>
    </message>
    <message>
        <source> % of height</source>
        <translation> % da altura</translation>
    </message>
    <message>
        <source>Space between the image and the edges it sits against, in per cent of the video&apos;s height, so it looks the same at any size.</source>
        <translation>Espaço entre a imagem e as bordas em que ela encosta, em porcentagem da altura do vídeo, para ficar igual em qualquer tamanho.</translation>
    </message>
    <message>
        <source> % of width</source>
        <translation> % da largura</translation>
    </message>
    <message>
        <source>&quot;As the image is&quot; lays it at its own size; a per cent makes it that part of the video&apos;s width, its shape kept.</source>
        <translation>&quot;Como a imagem é&quot; a coloca no tamanho dela; uma porcentagem a deixa com essa parte da largura do vídeo, mantendo a proporção.</translation>
    </message>
    <message>
        <source>As the image is</source>
        <translation>Como a imagem é</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>100 % lays the image as it is; lower values let the video show through it.</source>
        <translation>100 % coloca a imagem como ela é; valores menores deixam o vídeo aparecer através dela.</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posição:</translation>
    </message>
    <message>
        <source>Margin:</source>
        <translation>Margem:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacidade:</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Posição da marca</translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPreview</name>
    <message>
        <source>The video &quot;%1&quot; cannot be read.</source>
        <translation>Não foi possível ler o vídeo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The video &quot;%1&quot; cannot be read (%2).</source>
        <translation>Não foi possível ler o vídeo &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>The video holds no picture to lay the image on.</source>
        <translation>O vídeo não tem imagem para colocar a marca d&apos;água por cima.</translation>
    </message>
    <message>
        <source>The preview could not be made: ffmpeg cannot be started (%1).</source>
        <translation>Não foi possível fazer a prévia: o ffmpeg não pôde ser iniciado (%1).</translation>
    </message>
    <message>
        <source>ffmpeg made no picture at that time.</source>
        <translation>o ffmpeg não gerou imagem nesse momento.</translation>
    </message>
    <message>
        <source>The preview could not be made: </source>
        <translation>Não foi possível fazer a prévia: </translation>
    </message>
</context>
<context>
    <name>qor::WatermarkPreviewView</name>
    <message>
        <source>The time of the frame shown</source>
        <translation>O tempo do quadro mostrado</translation>
    </message>
    <message>
        <source>The preview shows here once a video and an image are chosen.</source>
        <translation>A prévia aparece aqui quando um vídeo e uma imagem forem escolhidos.</translation>
    </message>
    <message>
        <source>Making the preview...</source>
        <translation>Fazendo a prévia...</translation>
    </message>
    <message>
        <source>The preview could not be made: ffmpeg&apos;s picture cannot be read.</source>
        <translation>Não foi possível fazer a prévia: a imagem do ffmpeg não pôde ser lida.</translation>
    </message>
</context>
<context>
    <name>qor::WaveformReader</name>
    <message>
        <source>ffmpeg could not read the sound of this file.</source>
        <translation>O ffmpeg não conseguiu ler o som deste arquivo.</translation>
    </message>
    <message>
        <source>ffmpeg could not read the sound of this file: %1</source>
        <translation>O ffmpeg não conseguiu ler o som deste arquivo: %1</translation>
    </message>
    <message>
        <source>ffmpeg could not be started (%1).</source>
        <translation>Não foi possível iniciar o ffmpeg (%1).</translation>
    </message>
    <message>
        <source>ffmpeg read nothing of %1 for %2 s, and was stopped.</source>
        <translation>o ffmpeg não leu nada de %1 em %2 s e foi interrompido.</translation>
    </message>
</context>
<context>
    <name>qor::WaveformView</name>
    <message>
        <source>Drag across a stretch that holds only the noise.</source>
        <translation>Arraste sobre um trecho que tenha só o ruído.</translation>
    </message>
    <message>
        <source>Reading the sound… %1%</source>
        <translation>Lendo o som… %1%</translation>
    </message>
    <message>
        <source>Reading the sound…</source>
        <translation>Lendo o som…</translation>
    </message>
    <message>
        <source>This file has no sound.</source>
        <translation>Este arquivo não tem som.</translation>
    </message>
</context>
</TS>
