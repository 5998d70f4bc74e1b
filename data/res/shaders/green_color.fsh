// Board square tinted green.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(min(mix(c.rgb, vec3(0.35, 0.85, 0.35) * g * 1.4, 0.6), vec3(c.a)), c.a);
}
